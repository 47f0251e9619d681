// The widget set on Qt: the QApplication with its guard around every
// delivery of an event, the event loop, the application icon.
#include <QApplication>
#include <QWindow>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/event_dispatch.h"
#include "toolkit/native.h"
#include "toolkit/qt/accessibility.h"
#include "toolkit/qt/icon.h"

namespace toolkit::native {

namespace {

// Delivers every event under the layer's guard. Errors from the program's
// handlers are caught where the layer calls them; this catches whatever else
// leaves an event's handling, so that it is reported and the delivery
// completes (as not handled).
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override {
        bool handled = false;
        Guarded([&] { handled = QApplication::notify(receiver, event); });
        return handled;
    }
};

struct WidgetSet {
    std::vector<std::string> argumentStorage;
    std::vector<char*> arguments;
    int argumentCount = 0;
    std::unique_ptr<GuardedApplication> application;
};

WidgetSet* widgetSet = nullptr;

// Why no window can be shown, naming the display that was asked for.
std::string DisplayProblem() {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (display != nullptr && *display != '\0') return std::string("the display \"") + display + "\" cannot be opened";
    if (wayland != nullptr && *wayland != '\0') return std::string("the Wayland display \"") + wayland + "\" cannot be opened";
    return "there is no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
}

bool NoDisplayNamed() {
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const auto empty = [](const char* value) { return value == nullptr || *value == '\0'; };
    return empty(platform) && empty(display) && empty(wayland);
}

// While Qt looks for its platform, its messages are held back: if no
// platform can be opened, Qt would end the program with a fatal message;
// the layer tells the user in one line instead.
QtMessageHandler qtHandler = nullptr;
std::vector<std::pair<QtMsgType, QString>> heldBack;

void HoldBack(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtFatalMsg) CannotShowTheProgram("cannot show the window: " + DisplayProblem());
    static_cast<void>(context);
    heldBack.emplace_back(type, message);
}

}  // namespace

void StartWidgetSet(const std::string& title) {
    if (NoDisplayNamed()) throw std::runtime_error("cannot show the window: " + DisplayProblem());
    widgetSet = new WidgetSet;
    // The window system's name for the program: on X11 the instance and the
    // class of WM_CLASS, elsewhere the application name.
    widgetSet->argumentStorage = {ExecutablePath(), "-name", title};
    for (std::string& argument : widgetSet->argumentStorage) widgetSet->arguments.push_back(argument.data());
    widgetSet->arguments.push_back(nullptr);
    widgetSet->argumentCount = static_cast<int>(widgetSet->argumentStorage.size());
    QCoreApplication::setApplicationName(QString::fromStdString(title));

    qtHandler = qInstallMessageHandler(HoldBack);
    widgetSet->application = std::make_unique<GuardedApplication>(widgetSet->argumentCount, widgetSet->arguments.data());
    qInstallMessageHandler(qtHandler);
    for (const auto& [type, message] : heldBack) qtHandler(type, QMessageLogContext(), message);
    heldBack.clear();

    QGuiApplication::setDesktopFileName(QString::fromStdString(title));
    qt::InstallAccessibility();
    // The layer decides when the program ends: when its main window is closed.
    QApplication::setQuitOnLastWindowClosed(false);
}

// The icon is given once the first window is on the screen and painted:
// on X11 each window then carries every size of the icon (_NET_WM_ICON), and
// decoding them before the window is shown would delay it. The window
// manager and the task bar take the icon when the property changes; windows
// made later (the error box) have it from the start.
void LoadApplicationIcon() {
    class IconOnceShown : public QObject {
    public:
        using QObject::QObject;

        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Expose && watched->isWindowType() && static_cast<QWindow*>(watched)->isExposed()) {
                qApp->removeEventFilter(this);
                // Queued: the window paints itself first.
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        QApplication::setWindowIcon(qt::EmbeddedIcon(QStringLiteral(":/MAINICON")));
                        deleteLater();
                    },
                    Qt::QueuedConnection);
            }
            return false;
        }
    };
    qApp->installEventFilter(new IconOnceShown(qApp));
}

void RunEventLoop() { QApplication::exec(); }

void QuitEventLoop() { QCoreApplication::exit(0); }

void StopWidgetSet() {
    delete widgetSet;
    widgetSet = nullptr;
}

std::string ExecutablePath() {
    return program_invocation_name;  // argv[0], as the program was started
}

}  // namespace toolkit::native
