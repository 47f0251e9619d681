// A test program on the application object, for what can only be seen from
// outside a process: exit codes, the shutdown order, the boxes shown. It
// answers each error box itself and prints what it saw; the mode (its one
// argument) says what to provoke.
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <stdexcept>
#include <string>

#include "toolkit/application.h"
#include "toolkit/button.h"
#include "toolkit/event_dispatch.h"
#include "toolkit/form.h"
#include "toolkit/form_loader.h"
#include "toolkit/tests/qt_widgets.h"

namespace {

std::string mode;
int boxes = 0;

void Say(const std::string& line) {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
}

}  // namespace

class TProbeForm : public toolkit::TForm {
public:
    TProbeForm() {
        if (mode.starts_with("startup")) {
            toolkit::LoadForm(*this, R"({"class": "TProbeForm", "controls": [{"class": "TButton", "name": "Button1", "properties": {"Colour": 1}}]})", "TPROBEFORM");
        }
        ReadDescription();
    }
    ~TProbeForm() override { Say(std::string("form destroyed, application alive: ") + (QCoreApplication::instance() ? "yes" : "no")); }

    toolkit::TButton* Button1 = nullptr;

    void Fails(toolkit::TObject*) { throw std::runtime_error("probe failure"); }

    const toolkit::TFormClass& ClassInfo() const override {
        static const toolkit::TFormClass info{"TProbeForm", {toolkit::Field("Button1", &TProbeForm::Button1)},
                                              {toolkit::Method("Fails", &TProbeForm::Fails)}};
        return info;
    }
};

// Looks for an open error box now and then and answers it as the mode says.
void AnswerBoxes() {
    auto* timer = new QTimer(QCoreApplication::instance());
    QObject::connect(timer, &QTimer::timeout, [] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr) return;
        ++boxes;
        QString text;
        if (auto* label = box->findChild<QLabel*>("ErrorText")) text = label->text();
        Say("box " + std::to_string(boxes) + ": " + box->windowTitle().toStdString() + " | " +
            text.section('\n', 0, 0).toStdString());
        if (mode == "error-during-report") {
            toolkit::DispatchEvent([](toolkit::TObject*) { throw std::runtime_error("second failure"); }, nullptr);
            Say("still running after the second error");
            return;
        }
        const bool cancel = mode == "cancel" || mode == "startup-cancel";
        QTest::keyClick(box, cancel ? Qt::Key_Escape : Qt::Key_Return);
    });
    timer->start(50);
}

// Clicks the button twice, then closes the main window.
void DriveTheWindow(TProbeForm* form) {
    QWidget* window = toolkit::qt::Widget(*form);
    QWidget* button = toolkit::qt::Widget(*form->Button1);
    QTimer::singleShot(100, window, [button] { QTest::mouseClick(button, Qt::LeftButton); });
    QTimer::singleShot(400, window, [window, button] {
        Say("window after the first box: " + std::string(window->isVisible() ? "shown" : "hidden"));
        QTest::mouseClick(button, Qt::LeftButton);
    });
    QTimer::singleShot(800, window, [window] { window->close(); });
}

TProbeForm* ProbeForm = nullptr;

int main(int argc, char** argv) {
    mode = argc > 1 ? argv[1] : "";
    using toolkit::Application;
    if (mode == "before-initialize") {
        Application->CreateForm(ProbeForm);
        Say("not reached");
        return 1;
    }
    Application->Initialize();
    AnswerBoxes();
    Application->CreateForm(ProbeForm);
    DriveTheWindow(ProbeForm);
    Application->Run();
    Say("run returned, boxes: " + std::to_string(boxes));
    return 0;
}

