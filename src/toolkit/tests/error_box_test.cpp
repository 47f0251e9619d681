// The error box and the effective title, on the real widgets (offscreen).
#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QScreen>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <map>

#include "toolkit/effective_title.h"
#include "toolkit/error_box.h"
#include "toolkit/toolkit_texts.h"

namespace {

// What follows the message: a blank line and the two fixed lines of the
// catalogue, each line ended by `end` (the box shows line feeds, and
// ErrorBoxText has carriage returns).
QString AfterTheMessage(QChar end) {
    return QString(2, end) + QString::fromUtf8(toolkit::texts::kErrorBoxOkLine) + end +
           QString::fromUtf8(toolkit::texts::kErrorBoxCancelLine);
}

// Runs `inspect` on the box once it is open, then answers with `key`
// (or closes the box when key is 0).
toolkit::ErrorBoxAnswer ShowAndAnswer(std::string_view message, int key, const std::function<void(QWidget*)>& inspect) {
    // The zero timer is queued before the box opens because ShowErrorBox returns only once the box
    // is answered; the timer then fires in the box's own event loop, where activeModalWidget finds
    // it.
    QTimer::singleShot(0, [=] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box != nullptr);
        // A failed check returns from `inspect` alone, so the lines below still answer the box and
        // the modal call ends.
        inspect(box);
        if (key == 0) {
            box->close();
        } else {
            // The key goes to the box itself, not to one of its buttons, so Return and Escape are
            // tried as keys of the whole box.
            QTest::keyClick(box, static_cast<Qt::Key>(key));
        }
    });
    // Blocks until the box is answered, so what the callers' lambdas capture by reference is still
    // alive when `inspect` runs.
    return toolkit::native::ShowErrorBox("project1", message, nullptr);
}

// The whole text of a view, selected and copied with the keyboard; a click
// afterwards clears the selection.
QString CopiedWhole(QAbstractScrollArea* view) {
    // Emptied first, so that a copy that does nothing gives an empty text and not one left by an
    // earlier check.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    // A selection left highlighted would count as ink when the caller later draws the view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(1, 1));
    return QGuiApplication::clipboard()->text();
}

// The runs of pixel rows with ink on them (any colour but the most common one).
QList<std::pair<int, int>> InkBands(const QImage& image) {
    // Counting the colours finds the background without assuming a palette. The image needs at
    // least one pixel, or there is no largest count to read.
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    const QRgb background =
        std::max_element(counts.cbegin(), counts.cend(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
    QList<std::pair<int, int>> bands;
    for (int y = 0; y < image.height(); ++y) {
        bool ink = false;
        for (int x = 0; x < image.width() && !ink; ++x) ink = image.pixel(x, y) != background;
        if (!ink) continue;
        // A band holds its first and last row, both included, and grows while the next inked row
        // follows directly: ink on rows 3, 4, 5 and 9 gives {3, 5} and {9, 9}.
        if (!bands.isEmpty() && bands.back().second == y - 1) {
            bands.back().second = y;
        } else {
            bands.append({y, y});
        }
    }
    return bands;
}

// On the box as drawn, the text ends with the message's last line, an empty
// line and the two fixed lines, each one line high: a fixed line broken in
// two would add a line that follows its first part with no empty line between.
bool EachFixedLineOnOneLine(QWidget* box, QWidget* shown) {
    // The box is grabbed, not the text widget alone, so the widget's rectangle is first mapped to
    // the box's coordinates.
    const QImage image = box->grab(QRect(shown->mapTo(box, QPoint(0, 0)), shown->size())).toImage();
    const auto bands = InkBands(image);
    const int line = QFontMetrics(shown->font()).height();
    if (bands.size() < 3) return false;
    const auto message = bands[bands.size() - 3], first = bands[bands.size() - 2], second = bands.back();
    const bool ok = first.first - message.second > line && second.first - first.second < line / 2 &&
                    first.second - first.first < line && second.second - second.first < line;
    if (!ok) qWarning() << "bands of ink:" << bands << "line height" << line;
    return ok;
}

}  // namespace

class ErrorBoxTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The rows fix two steps: drop everything up to the last separator, then everything from the
    // last full stop of what remains, even if that leaves nothing. So "/tmp/..." gives ".." and
    // ".hidden" gives an empty title.
    void EffectiveTitleDropsTheFolderAndTheLastExtension_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "project1" << "project1";
        QTest::newRow("folder") << "/usr/local/bin/project1" << "project1";
        QTest::newRow("relative") << "./build/project1" << "project1";
        QTest::newRow("two extensions") << "/tmp/half.adder.bin" << "half.adder";
        QTest::newRow("one extension") << "project1.exe" << "project1";
        // The folder has to go first: cutting at the last full stop of the whole path would leave
        // "/opt/v1".
        QTest::newRow("dot in a folder") << "/opt/v1.2/project1" << "project1";
        QTest::newRow("Cyrillic") << "/home/Полусумматор.bin" << "Полусумматор";
        QTest::newRow("no extension, dots in folders") << "/home/a.b/c.d/Сумматор" << "Сумматор";
        QTest::newRow("a leading full stop only") << ".hidden" << "";
        QTest::newRow("a leading full stop and an extension") << "/tmp/.hidden.bin" << ".hidden";
        QTest::newRow("a trailing full stop") << "project1." << "project1";
        QTest::newRow("full stops only") << "/tmp/..." << "..";
        QTest::newRow("a folder only") << "/usr/bin/" << "";
#ifndef _WIN32
        // Left out on Windows, where both characters can separate the parts of a path.
        QTest::newRow("backslash and colon are part of a name here") << "/tmp/a\\b:c.bin" << "a\\b:c";
#endif
    }

    void EffectiveTitleDropsTheFolderAndTheLastExtension() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        // The path and the title cross as UTF-8, which the Cyrillic rows depend on.
        QCOMPARE(QString::fromStdString(toolkit::EffectiveTitle(path.toStdString())), title);
    }

    void TheTextIsTheMessageAndTheTwoLines() {
        QCOMPARE(toolkit::WithFullStop("Floating point overflow"), std::string("Floating point overflow."));
        QCOMPARE(toolkit::WithFullStop("\"abc\" is not a valid boolean."), std::string("\"abc\" is not a valid boolean."));
        QCOMPARE(toolkit::WithFullStop(""), std::string());
        QCOMPARE(QString::fromStdString(toolkit::ErrorBoxText("\"%s\" failed.")), "\"%s\" failed." + AfterTheMessage('\r'));
    }

    void ShowsTheMessageLiterallyWithItsCaptionIconAndButtons() {
        const std::string message = "\"%1 %2 %s & <b>bold</b> 'q' Да\" is not a valid boolean.";
        const auto answer = ShowAndAnswer(message, Qt::Key_Return, [&](QWidget* box) {
            QCOMPARE(box->windowTitle(), QStringLiteral("project1"));
            QVERIFY(box->isModal());
            auto* text = box->findChild<QLabel*>("ErrorText");
            QVERIFY(text != nullptr);
            QCOMPARE(text->textFormat(), Qt::PlainText);
            QCOMPARE(text->text(), QString::fromStdString(message) + AfterTheMessage('\n'));
            bool hasIcon = false;
            for (QLabel* label : box->findChildren<QLabel*>()) hasIcon = hasIcon || !label->pixmap().isNull();
            QVERIFY(hasIcon);
            auto* buttons = box->findChild<QDialogButtonBox*>();
            QCOMPARE(buttons->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
            QVERIFY(buttons->button(QDialogButtonBox::Ok)->isDefault());
        });
        QCOMPARE(answer, toolkit::ErrorBoxAnswer::Ok);
    }

    void EscapeAndTheCloseButtonAnswerCancel() {
        // Leaving the box without choosing a button counts as Cancel, never as leave to go on.
        QCOMPARE(ShowAndAnswer("x.", Qt::Key_Escape, [](QWidget*) {}), toolkit::ErrorBoxAnswer::Cancel);
        QCOMPARE(ShowAndAnswer("x.", 0, [](QWidget*) {}), toolkit::ErrorBoxAnswer::Cancel);
    }

    // Lengths of the typed text around the limits of the label and of the
    // line: each box stays on the screen with its buttons, shows each fixed
    // line on one line and holds the whole text.
    void TheBoxFitsTheScreenWhateverTheMessage_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("label");  // shown as before, in a label
        QTest::newRow("abc") << "abc" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("one blank") << " " << true;
        for (const int length : {170, 256, 1999, 2001, 1000000}) {
            QTest::addRow("%d without blanks", length) << QString(length, 'W') << false;
            // The phrase is 23 characters long, so for 170 it is repeated 170 / 23 + 1 = 8 times,
            // 184 characters, and cut back to 170. With blanks, the lengths 170 and 256 must still
            // be shown in a label.
            QTest::addRow("%d with blanks", length) << QStringLiteral("Wrap me at the blanks. ").repeated(length / 23 + 1).left(length)
                                                     << (length <= 256);
        }
        QTest::newRow("256 zeros") << QString(256, '0') << false;
        // 36 characters repeated 20 times make 720, and a label is still required: the length
        // alone does not decide.
        QTest::newRow("Cyrillic words") << QStringLiteral("Полусумматор из логических вентилей ").repeated(20) << true;
        // Only 800 characters but 400 lines, so this text is too tall rather than too long.
        QTest::newRow("line feeds") << QStringLiteral("x\n").repeated(400) << false;
    }

    void TheBoxFitsTheScreenWhateverTheMessage() {
        QFETCH(QString, typed);
        QFETCH(bool, label);
        const QString message = '"' + typed + "\" is not a valid boolean.";
        const QString whole = message + AfterTheMessage('\n');
        const auto answer = ShowAndAnswer(message.toStdString(), Qt::Key_Return, [&](QWidget* box) {
            const QRect screen = box->screen()->availableGeometry();
            QVERIFY2(screen.contains(box->frameGeometry()), qPrintable(QStringLiteral("box %1x%2").arg(box->width()).arg(box->height())));
            auto* buttons = box->findChild<QDialogButtonBox*>();
            for (const auto which : {QDialogButtonBox::Ok, QDialogButtonBox::Cancel}) {
                QPushButton* button = buttons->button(which);
                QVERIFY(button->isVisible());
                QVERIFY(box->rect().contains(QRect(button->mapTo(box, QPoint(0, 0)), button->size())));
            }
            auto* text = box->findChild<QWidget*>("ErrorText");
            QVERIFY(text != nullptr);
            QVERIFY(box->rect().contains(QRect(text->mapTo(box, QPoint(0, 0)), text->size())));
            if (label) QVERIFY(qobject_cast<QLabel*>(text) != nullptr);
            QWidget* shown = text;
            if (auto* textLabel = qobject_cast<QLabel*>(text)) {
                QCOMPARE(textLabel->text(), whole);
                // Nothing cut off: the widest word fits.
                QVERIFY(textLabel->minimumSizeHint().width() <= textLabel->width());
            } else {
                auto* view = qobject_cast<QAbstractScrollArea*>(text);
                QVERIFY(view != nullptr);
                QCOMPARE(CopiedWhole(view), whole);
                QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);  // the end of the text, with the fixed lines
                shown = view->viewport();
            }
            QVERIFY(EachFixedLineOnOneLine(box, shown));
        });
        QCOMPARE(answer, toolkit::ErrorBoxAnswer::Ok);
    }

    // A drag along the first row of a long word selects the row, which is
    // as much of the word as fits the view's width.
    void AWordWiderThanTheLineWrapsAnywhereAndIsSelectable() {
        const std::string message = '"' + std::string(5000, 'x') + "\" is not a valid boolean.";
        ShowAndAnswer(message, Qt::Key_Return, [&](QWidget* box) {
            auto* text = box->findChild<QAbstractScrollArea*>("ErrorText");
            QVERIFY(text != nullptr);
            QWidget* viewport = text->viewport();
            // Half a line down, so that the whole drag stays within the first row.
            const int middle = QFontMetrics(text->font()).height() / 2;
            QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(0, middle));
            QTest::mouseMove(viewport, QPoint(viewport->width() - 1, middle));
            QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(viewport->width() - 1, middle));
            QTest::keyClick(text, Qt::Key_C, Qt::ControlModifier);
            const QString row = QGuiApplication::clipboard()->text();
            // An empty copy would pass the next check, because every text starts with an empty
            // one.
            QVERIFY2(row.size() > 10, qPrintable(row));
            QVERIFY(QString::fromStdString(message).startsWith(row));
            const QFontMetricsF metrics(text->font());
            QVERIFY(metrics.horizontalAdvance(row) <= viewport->width());
            // The row must be full as well as fit. In a viewport of 400 with 6 pixels an x, a row
            // of 396 passes, as 402 is above 396; a row of 390 fails, as one more x only reaches
            // 396.
            QVERIFY(metrics.horizontalAdvance(row + 'x') > viewport->width() - 4);
        });
    }

    void TheFocusReturnsToTheControlThatHadIt() {
        QWidget window;
        auto* first = new QLineEdit(&window);
        // The focus goes to the second edit, so a box that merely handed it to the window's first
        // control would be noticed.
        auto* second = new QLineEdit(&window);
        second->move(0, 40);
        window.show();
        // A widget holds the application's focus only while its window is active, so this wait
        // comes before setFocus.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        second->setFocus();
        QCOMPARE(ShowAndAnswer("x.", Qt::Key_Return, [](QWidget*) {}), toolkit::ErrorBoxAnswer::Ok);
        // Tried repeatedly, since the window may become active again only some time after the box
        // has closed.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(second));
        QVERIFY(first->isEnabled());
    }
};

QTEST_MAIN(ErrorBoxTest)
#include "error_box_test.moc"
