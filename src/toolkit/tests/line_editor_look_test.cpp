// The line editor beside a plain QLineEdit as a user sees them: both placed
// alike in a window on the desktop, in every installed style, and compared
// in what the screen shows, not in a picture painted anew (QWidget::grab
// paints everything again, which hides what a repaint leaves behind or never
// makes). After the focus came and the style's animation of the frame is
// over, then with a text that scrolls, then with right-to-left text, each
// over a few blinks of the caret.
//
// Each side is placed in two ways, as a field comes to be: sized by its hint
// once its bounds are set, on a window not yet shown (as the toolkit's edit
// is), and created on a window already shown, which Qt polishes at once, at
// the size of a new child. A style may decide by the size then: Adwaita
// gives a QLineEdit wide enough at that moment text margins of its own.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScreen>
#include <QStyleFactory>
#include <QTest>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <vector>

#include "toolkit/qt/line_editor.h"

using toolkit::qt::LineEditor;

namespace {

enum class Placement { BoundsFirst, OnAShownWindow };

// What the screen shows of the widget now.
QImage OnScreen(QWidget* widget) {
    const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
    return widget->screen()
        ->grabWindow(widget->window()->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Each distinct picture the screen shows of the widget over a while.
std::vector<QImage> OverAWhile(QWidget* widget, int milliseconds) {
    std::vector<QImage> pictures;
    QElapsedTimer clock;
    clock.start();
    do {
        const QImage now = OnScreen(widget);
        if (std::find(pictures.begin(), pictures.end(), now) == pictures.end()) pictures.push_back(now);
        QTest::qWait(10);
    } while (clock.elapsed() < milliseconds);
    return pictures;
}

// Sets a text and waits until the screen shows it (or a second is over).
void SetTextShown(QWidget* widget, const std::function<void()>& setText) {
    const QImage before = OnScreen(widget);
    setText();
    QElapsedTimer clock;
    clock.start();
    while (OnScreen(widget) == before && clock.elapsed() < 1000) QTest::qWait(5);
}

struct Shown {
    std::vector<QImage> empty, scrolled, rightToLeft;
};

template <typename Editor>
Shown Show(Placement placement) {
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("line editor look"));
    window->resize(120, 80);
    if (placement == Placement::OnAShownWindow) {
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) return {};
    }
    auto* editor = new Editor(window.get());
    if constexpr (std::is_same_v<Editor, QLineEdit>) editor->setMaxLength(INT_MAX);
    if (placement == Placement::BoundsFirst) editor->setGeometry(31, 27, 41, 21);
    editor->setGeometry(31, 27, 41, editor->sizeHint().height());
    editor->show();
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) return {};
    editor->setFocus(Qt::OtherFocusReason);
    QTest::qWait(400);  // the style's animation of the focus frame
    Shown shown;
    shown.empty = OverAWhile(editor, 150);
    SetTextShown(editor, [&] { editor->setText(QStringLiteral("abc")); });
    shown.scrolled = OverAWhile(editor, 150);
    SetTextShown(editor, [&] { editor->setText(QStringLiteral("שלום")); });
    shown.rightToLeft = OverAWhile(editor, 150);
    return shown;
}

bool SameSet(const std::vector<QImage>& a, const std::vector<QImage>& b) {
    auto within = [](const std::vector<QImage>& from, const std::vector<QImage>& in) {
        return std::all_of(from.begin(), from.end(),
                           [&](const QImage& p) { return std::find(in.begin(), in.end(), p) != in.end(); });
    };
    return within(a, b) && within(b, a);
}

}  // namespace

class LineEditorLookTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void OnScreenAsQLineEdit_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("onAShownWindow");
        for (const QString& style : QStyleFactory::keys()) {
            QTest::newRow(qPrintable(style + ", bounds first")) << style << false;
            QTest::newRow(qPrintable(style + ", on a shown window")) << style << true;
        }
    }

    void OnScreenAsQLineEdit() {
        QFETCH(QString, style);
        QFETCH(bool, onAShownWindow);
        QApplication::setStyle(style);
        const int flashTime = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(120);
        const Placement placement = onAShownWindow ? Placement::OnAShownWindow : Placement::BoundsFirst;
        const Shown expected = Show<QLineEdit>(placement);
        const Shown actual = Show<LineEditor>(placement);
        QApplication::setCursorFlashTime(flashTime);
        QVERIFY2(expected.empty.size() == 2, "QLineEdit's caret shows and hides");
        auto check = [](const char* what, const std::vector<QImage>& ours, const std::vector<QImage>& reference) {
            if (SameSet(ours, reference)) return true;
            for (size_t i = 0; i < reference.size(); ++i) reference[i].save(QStringLiteral("look-reference-%1.png").arg(i));
            for (size_t i = 0; i < ours.size(); ++i) ours[i].save(QStringLiteral("look-ours-%1.png").arg(i));
            qWarning("%s: the screen shows otherwise", what);
            return false;
        };
        QVERIFY(check("focused, empty", actual.empty, expected.empty));
        QVERIFY(check("a text that scrolls", actual.scrolled, expected.scrolled));
        QVERIFY(check("right to left", actual.rightToLeft, expected.rightToLeft));
    }
};

QTEST_MAIN(LineEditorLookTest)
#include "line_editor_look_test.moc"
