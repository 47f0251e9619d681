#include "toolkit/error_box.h"
#include "toolkit/qt/accessibility.h"
#include "toolkit/qt/widgets.h"
#include "toolkit/qt/window_title.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace toolkit {

using qt::SetWindowTitleExactly;

namespace {

// Up to this length the text stands in a label; a longer one (a pasted
// megabyte, say) goes into a scrollable read-only view of bounded size, so
// that the box stays on the screen and shows at once.
constexpr qsizetype kLongestLabelText = 2000;

}  // namespace

ErrorBoxAnswer native::ShowErrorBox(const std::string& caption, std::string_view message, native::Window* owner) {
    QWidget* over = qt::Widget(owner);
    // Qt breaks lines at line feeds, so the carriage returns are shown as such.
    QString text = QString::fromUtf8(ErrorBoxText(message));
    text.replace(QChar('\r'), QChar('\n'));

    QDialog box(over);
    SetWindowTitleExactly(box, QString::fromStdString(caption));
    box.setWindowModality(Qt::ApplicationModal);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    auto* icon = new QLabel(&box);
    const int iconSize = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    icon->setPixmap(box.style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, &box).pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignTop);

    QWidget* textView = nullptr;
    if (text.size() <= kLongestLabelText) {
        auto* label = new QLabel(text, &box);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        textView = label;
    } else {
        auto* view = new QPlainTextEdit(&box);
        view->setReadOnly(true);
        view->setLineWrapMode(QPlainTextEdit::NoWrap);
        view->setPlainText(text);
        view->setMinimumSize(480, 160);
        textView = view;
    }
    textView->setObjectName(QStringLiteral("ErrorText"));

    // For a screen reader: an alert that reads as its text, with a named icon.
    qt::ExposeAsAlert(box, *textView);
    icon->setAccessibleName(QStringLiteral("Error"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setDefault(true);  // Enter answers OK
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addWidget(textView, 1);
    auto* column = new QVBoxLayout(&box);
    column->addLayout(row);
    column->addWidget(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);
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
