#include "toolkit/application.h"

#include <QApplication>
#include <QDirIterator>
#include <QIcon>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "toolkit/accessibility.h"
#include "toolkit/effective_title.h"
#include "toolkit/error_box.h"
#include "toolkit/event_dispatch.h"

namespace toolkit {

namespace {

TApplication theApplication;

void ReportThroughTheApplication(std::string_view message) { Application->ShowException(message); }

}  // namespace

TApplication* const Application = &theApplication;

// Guards every delivery of an event. Errors from the program's handlers are
// caught where the layer calls them; this catches whatever else leaves an
// event's handling, so that it is reported and the delivery completes.
class TApplication::GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv, TApplication& owner) : QApplication(argc, argv), owner_(owner) {}

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            owner_.ShowException(error.what());
        } catch (...) {
            owner_.ShowException("Unknown error");
        }
        return false;
    }

private:
    TApplication& owner_;
};

TApplication::TApplication() = default;

TApplication::~TApplication() {
    // Normally Run has already shut down; otherwise leave Qt to the process's end.
    if (qt_) static_cast<void>(qt_.release());
}

void TApplication::Initialize() {
    if (initialized_) return;
    const std::string executable = ExecutablePath();
    title_ = EffectiveTitle(executable);
    // The window system's name for the program: on X11 the instance and the
    // class of WM_CLASS, elsewhere the application name.
    argumentStorage_ = {executable, "-name", title_};
    for (std::string& argument : argumentStorage_) arguments_.push_back(argument.data());
    arguments_.push_back(nullptr);
    argumentCount_ = static_cast<int>(argumentStorage_.size());
    QCoreApplication::setApplicationName(QString::fromStdString(title_));
    qt_ = std::make_unique<GuardedApplication>(argumentCount_, arguments_.data(), *this);
    QGuiApplication::setDesktopFileName(QString::fromStdString(title_));
    InstallAccessibility();

    QIcon icon;
    for (QDirIterator images(QStringLiteral(":/MAINICON"), QDir::Files); images.hasNext();) icon.addFile(images.next());
    QApplication::setWindowIcon(icon);

    SetErrorReporter(ReportThroughTheApplication);
    initialized_ = true;
}

void TApplication::RequireInitialized() const {
    if (!initialized_) throw std::logic_error("The application is not initialized");
}

void TApplication::AddForm(QWidget* form, std::function<void()> clearReference) {
    forms_.push_back({form, std::move(clearReference)});
    if (mainForm_ == nullptr) mainForm_ = form;
}

void TApplication::Run() {
    if (mainForm_ != nullptr && !terminated_) {
        mainForm_->show();
        QApplication::exec();
    }
    Shutdown();
}

void TApplication::Terminate() {
    terminated_ = true;
    QCoreApplication::exit(0);
}

void TApplication::ShowException(std::string_view message) {
    if (reporting_) std::_Exit(0);  // an error during a report ends the program at once
    reporting_ = true;
    try {
        const std::string text = WithFullStop(message);
        if (initialized_ && !terminated_ && boxesShown_) {
            QWidget* over = QApplication::activeWindow();
            if (ShowErrorBox(title_, text, over) != ErrorBoxAnswer::Ok) {
                boxesShown_ = false;
                Terminate();
            }
        }
    } catch (...) {
        std::_Exit(0);
    }
    reporting_ = false;
}

void TApplication::StartupFailed(std::string_view message) {
    int code = kStartupErrorExitCode;
    if (initialized_) {
        reporting_ = true;
        const bool ok = ShowErrorBox(title_, WithFullStop(message), nullptr) == ErrorBoxAnswer::Ok;
        reporting_ = false;
        if (!ok) code = 0;
    }
    Shutdown();
    std::exit(code);
}

void TApplication::Shutdown() {
    // The windows first, the most recently created first; then the widget set.
    while (!forms_.empty()) {
        OwnedForm owned = std::move(forms_.back());
        forms_.pop_back();
        delete owned.form;
        owned.clearReference();
    }
    mainForm_ = nullptr;
    SetErrorReporter(nullptr);
    qt_.reset();
    initialized_ = false;
}

}  // namespace toolkit
