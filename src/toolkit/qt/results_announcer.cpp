// The results after a click, spoken by a screen reader on Linux (Orca 43
// over AT-SPI, as Debian 12 has it, with Qt 6.4).
//
// The form holds a status bar that is never shown, and in it one
// notification whose name is the sentence of the results ("перенос False,
// НЕ True, ИЛИ True, сумма True", results_announcement.h). After a click the
// notification is shown to the reader once more (QAccessible::ObjectShow,
// which Qt sends as object:state-changed:showing). Orca presents a
// notification when it becomes showing, wherever the focus is, so the focus
// stays on the button; and for a notification inside a status bar it says
// neither the role ("notification") nor anything but the name, so the
// student hears the sentence and nothing more, once. Hidden, neither is
// drawn, takes the focus or appears in flat review.
//
// Found by experiment, since Orca 43 has no other way in: it drops text and
// name changes of a label that has no focus ("not being presented due to
// role"), reads live-region attributes only in web pages (and Qt 6.4 cannot
// set them), Qt 6.4 sends nothing for its Alert event, and a focused
// button's changed description is not read. Each output shown as a
// notification of its own works too, but Orca then says "notification"
// and the output's description after each of the four.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include "toolkit/native.h"

namespace toolkit {

namespace qt {

namespace {

constexpr const char* kStatusName = "toolkitResultsStatus";
constexpr const char* kNoticeName = "toolkitResultsNotice";

// The notice: a notification named by the last sentence (its accessible name).
class NoticeInterface : public QAccessibleWidget {
public:
    explicit NoticeInterface(QWidget* notice) : QAccessibleWidget(notice, QAccessible::Notification) {}
};

QAccessibleInterface* CreateInterface(const QString&, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (widget->objectName() == QLatin1String(kStatusName)) return new QAccessibleWidget(widget, QAccessible::StatusBar);
    if (widget->objectName() == QLatin1String(kNoticeName)) return new NoticeInterface(widget);
    return nullptr;
}

// The form's notice, made at its first announcement, after the factory that
// gives it its role is installed (Qt keeps the interface it first makes).
QWidget& Notice(QWidget& form) {
    if (auto* notice = form.findChild<QWidget*>(QLatin1String(kNoticeName))) return *notice;
    static const bool installed = [] {
        QAccessible::installFactory(CreateInterface);
        return true;
    }();
    static_cast<void>(installed);
    auto* status = new QWidget(&form);
    status->setObjectName(QLatin1String(kStatusName));
    status->setFocusPolicy(Qt::NoFocus);
    status->hide();
    auto* notice = new QWidget(status);
    notice->setObjectName(QLatin1String(kNoticeName));
    notice->setFocusPolicy(Qt::NoFocus);
    return *notice;
}

}  // namespace

}  // namespace qt

namespace native {

void AnnounceResults(const std::string& sentence, const std::vector<const Label*>& outputs) {
    if (outputs.empty()) return;
    // The outputs are widgets on the form's window.
    const auto* output = dynamic_cast<const QWidget*>(outputs.front());
    QWidget* form = output != nullptr ? output->window() : nullptr;
    if (form == nullptr) return;
    QWidget& notice = qt::Notice(*form);
    notice.setAccessibleName(QString::fromStdString(sentence));
    QAccessibleEvent shown(&notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

}  // namespace native
}  // namespace toolkit
