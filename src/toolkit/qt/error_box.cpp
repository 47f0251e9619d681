#include "toolkit/error_box.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "toolkit/error_box_layout.h"
#include "toolkit/qt/accessibility.h"
#include "toolkit/qt/text_view.h"
#include "toolkit/qt/widgets.h"
#include "toolkit/qt/window_title.h"
#include "toolkit/toolkit_texts.h"

namespace toolkit {

namespace {

// Up to this length the text may stand in a label, as long as every word
// fits on a line and the label fits on the screen; a longer text, or one
// with a word wider than the line, goes into the wrapped view below. The
// check is a layout of the text, which stays cheap at this length.
constexpr qsizetype kLongestLabelText = 2000;

// The lines that the box's text ends with; each stands on one line.
constexpr std::array<std::string_view, 2> kFixedLines = {kErrorBoxOkLine, kErrorBoxCancelLine};

// The box; when the window manager minimizes it (and with it, as a
// transient dialog, the window it belongs to), it shows them again at once,
// since a modal box that nobody can see blocks the program.
class ErrorDialog final : public QDialog {
public:
    using QDialog::QDialog;

protected:
    void changeEvent(QEvent* event) override {
        QDialog::changeEvent(event);
        if (event->type() != QEvent::WindowStateChange || !isMinimized()) return;
        if (QWidget* owner = parentWidget(); owner && owner->window()->isMinimized()) owner->window()->showNormal();
        showNormal();
        activateWindow();
    }
};

// The window the box belongs to: the given one, else the active window,
// else the program's first visible window; none before there is one.
QWidget* OwnerWindow(QWidget* over) {
    if (over) return over->window();
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->isWindow() && !(widget->windowType() == Qt::Popup)) return widget;
    return nullptr;
}

// The room the window manager's frame takes around a window: that of the
// owner when it has one, else a frame with a title bar of a usual size.
QMargins FrameMargins(const QWidget* owner) {
    if (owner && owner->isVisible()) {
        const QRect frame = owner->frameGeometry();
        const QRect inner = owner->geometry();
        const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                               frame.bottom() - inner.bottom());
        if (margins.top() > 0) return margins;
    }
    return {4, 32, 4, 4};
}

// The width of the wider fixed line in the font, so that each stands on one line.
int FixedLinesWidth(const QFont& font) {
    int widest = 0;
    for (const std::string_view line : kFixedLines) {
        const QString fixed = QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
        widest = std::max(widest, static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(fixed))) + 1);
    }
    return widest;
}

// Whether each paragraph of the text, wrapped at blanks to `width`, has no
// line wider than that: no word wider than the line.
bool EveryWordFits(const QString& text, const QFont& font, int width) {
    for (const QString& paragraph : text.split(QChar('\n'))) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            if (line.naturalTextWidth() > width) {
                layout.endLayout();
                return false;
            }
        }
        layout.endLayout();
    }
    return true;
}

}  // namespace

ErrorBoxAnswer native::ShowErrorBox(const std::string& caption, std::string_view message, native::Window* window) {
    QWidget* over = qt::Widget(window);
    // Qt breaks lines at line feeds, so the carriage returns are shown as such.
    QString text = QString::fromUtf8(ErrorBoxText(message));
    text.replace(QChar('\r'), QChar('\n'));

    QWidget* owner = OwnerWindow(over);
    ErrorDialog box(owner);  // a dialog of its owner: transient for it, centred on it
    qt::SetWindowTitleExactly(box, QString::fromStdString(caption));
    box.setWindowModality(Qt::ApplicationModal);
    box.setObjectName(QStringLiteral("ErrorBox"));
    // A title bar with a close button; no minimize or maximize button is asked for.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                       Qt::MSWindowsFixedSizeDialogHint);

    auto* icon = new QLabel(&box);
    const int iconSize = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    icon->setPixmap(box.style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, &box).pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignTop);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setText(QString::fromUtf8(texts::kOk));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8(texts::kCancel));
    ok->setDefault(true);  // Enter answers OK
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);

    // The box is laid out first around a stand-in of known size, which gives
    // the room that the icon, the buttons and the margins take.
    const QSize standIn(400, 100);
    auto* placeholder = new QWidget(&box);
    placeholder->setFixedSize(standIn);
    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addWidget(placeholder, 1);
    auto* column = new QVBoxLayout(&box);
    column->addLayout(row);
    column->addWidget(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);
    const QSize around = box.sizeHint() - standIn;

    // What the text may take: the available area of the screen the box
    // opens on, less the window frame and what stands around the text.
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    const QMargins frame = FrameMargins(owner);
    // The view of a long text; its frame and scroll bar are measured as a framed field's.
    auto* view = new qt::WrappedTextView(text, &box);
    view->setFrameShape(QFrame::StyledPanel);
    view->setFrameShadow(QFrame::Sunken);
    const int framedPadding = view->frameWidth() + view->Padding();
    ErrorBoxMeasures measures;
    measures.averageCharacterWidth = QFontMetrics(box.font()).averageCharWidth();
    measures.rowHeight = view->RowHeight();
    measures.fixedLinesWidth = FixedLinesWidth(box.font());
    measures.room = {available.width() - frame.left() - frame.right() - around.width(),
                     available.height() - frame.top() - frame.bottom() - around.height()};
    measures.workAreaHeight = available.height();
    measures.plainPadding = 0;
    measures.framedPadding = framedPadding;
    measures.scrollBarWidth = view->verticalScrollBar()->sizeHint().width();
    qt::CharacterAdvances advances(box.font());
    ErrorBoxLayout layout = LayOutErrorBox(qt::Utf16(text), measures, [&](std::size_t at, std::size_t units) {
        return advances.Of(text, static_cast<qsizetype>(at), static_cast<qsizetype>(units));
    });

    // A text that fits unscrolled, not too long, whose every word fits on
    // a line, stands in a label, which wraps it at blanks itself.
    QWidget* textView = nullptr;
    if (!layout.scrolls && text.size() <= kLongestLabelText && EveryWordFits(text, box.font(), layout.lineWidth)) {
        auto* label = new QLabel(text, &box);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setMinimumWidth(std::min(measures.fixedLinesWidth, layout.lineWidth));
        label->setMaximumWidth(layout.lineWidth);
        if (label->heightForWidth(layout.lineWidth) <= measures.room.Height) {
            textView = label;
            delete view;
        } else {
            delete label;
        }
    }
    if (textView == nullptr) {
        // Frameless like a label when every row shows; a framed field that scrolls when not.
        if (layout.scrolls) {
            view->setBackgroundRole(QPalette::Base);
            view->viewport()->setBackgroundRole(QPalette::Base);
            view->setForegroundRole(QPalette::Text);
            view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        } else {
            view->setFrameShape(QFrame::NoFrame);
            view->setBackgroundRole(QPalette::Window);
            view->viewport()->setBackgroundRole(QPalette::Window);
            view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->SetRows(std::move(layout.rows.rows), layout.rowWidth);
        view->setFixedSize(layout.view.Width, layout.view.Height);
        textView = view;
    }
    textView->setObjectName(QStringLiteral("ErrorText"));
    // For a screen reader: an alert that reads as its text, with a named icon.
    qt::ExposeAsAlert(box, text);
    icon->setAccessibleName(QString::fromUtf8(texts::kErrorIconName));
    delete row->replaceWidget(placeholder, textView);
    delete placeholder;
    ok->setFocus();

    // The box is modal; afterwards the focus goes back to the control that had it.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    // Escape and the box's close button reject the box: the answer Cancel.
    const bool accepted = box.exec() == QDialog::Accepted;
    if (focused) {
        focused->window()->activateWindow();
        focused->setFocus(Qt::ActiveWindowFocusReason);
    }
    return accepted ? ErrorBoxAnswer::Ok : ErrorBoxAnswer::Cancel;
}

}  // namespace toolkit
