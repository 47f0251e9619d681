// The application's sequence on the fake back end, seen as a process sees
// it: the boxes shown, the exit code, and what is destroyed at the end. Each
// case runs in a process of its own (a death test), as the application is
// one object for the whole run; where processes cannot be started (node),
// these cases are left out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "fake_form.h"
#include "toolkit/application.h"

#if GTEST_HAS_DEATH_TEST

namespace {

using toolkit::Application;
using toolkit::native::ErrorBoxAnswer;

TFakeForm* Form1 = nullptr;

// The last line the process writes: the boxes it showed and how it ended.
void PrintSummary() {
    std::string summary = "summary:";
    for (const std::string& call : toolkit::fake::Calls()) {
        if (call.starts_with("ShowErrorBox") || call == "RunEventLoop returns" || call == "FakeForm destroyed" ||
            call == "StopWidgetSet")
            summary += " " + call + ";";
    }
    std::fprintf(stderr, "%s\n", summary.c_str());
}

// A fresh fake for the process, with the form's description.
void Prepare(const std::string& description = FakeFormDescription()) {
    UseDescription(description);
    std::atexit(PrintSummary);
}

// The cases, each as the whole life of a process.

void ReportAndGoOn() {
    Prepare();
    toolkit::fake::Current().answers = {ErrorBoxAnswer::Ok};
    toolkit::fake::Current().events = {[] { throw std::runtime_error("probe failure"); },
                                       [] { Form1->CloseRequested(); },
                                       [] { std::fputs("not reached\n", stderr); }};
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
    std::exit(Form1 == nullptr ? 0 : 3);
}

void CancelAtTheFirstBox() {
    Prepare();
    toolkit::fake::Current().answers = {ErrorBoxAnswer::Cancel};
    toolkit::fake::Current().events = {
        [] { Form1->Button1->SetEvent("OnClick", [](toolkit::TObject*) { throw std::runtime_error("Floating point overflow"); }); },
        [] { Form1->Button1->Click(); },
        [] { throw std::runtime_error("second"); }};
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
    std::exit(Application->Terminated() ? 0 : 3);
}

void FailInTheBox() {
    Prepare();
    toolkit::fake::Current().echo = true;
    toolkit::fake::Current().answers = {std::nullopt};
    toolkit::fake::Current().events = {[] { throw std::runtime_error("probe failure"); },
                                       [] { std::fputs("still running\n", stderr); }};
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
    std::exit(3);
}

void FailAtStartUp(std::optional<ErrorBoxAnswer> answer) {
    Prepare(FakeFormDescription("", "", R"(, "Colour": 1)"));
    toolkit::fake::Current().echo = !answer;
    toolkit::fake::Current().answers = {answer};
    Application->Initialize();
    Application->CreateForm(Form1);
    std::exit(3);
}

void CreateBeforeInitialize() {
    Prepare();
    Application->CreateForm(Form1);
    std::exit(3);
}

void StartWithoutADisplay() {
    Prepare();
    toolkit::fake::Current().startFailure = "cannot show the window: there is no display";
    Application->Initialize();
    std::exit(3);
}

void CloseTheMainWindow() {
    Prepare();
    toolkit::fake::Current().executablePath = "/opt/programs/half.adder.exe";
    toolkit::fake::Current().events = {[] { Form1->CloseRequested(); }, [] { std::fputs("not reached\n", stderr); }};
    Application->Initialize();
    Application->CreateForm(Form1);
    if (!Form1->IsMainForm() || Application->Title() != "half.adder") std::exit(3);
    Application->Run();
    std::exit(0);
}

// A forked child (the fast style) where there is fork, which also works under
// qemu-user; Windows starts the test program again, as it must.
using ApplicationSequence = ::testing::Test;

TEST_F(ApplicationSequence, ReportsAnErrorInTheBoxAndGoesOnAfterOk) {
    EXPECT_EXIT(ReportAndGoOn(), ::testing::ExitedWithCode(0),
                "summary: ShowErrorBox project1 / probe failure\\. / owner FakeForm; RunEventLoop returns; "
                "FakeForm destroyed; StopWidgetSet;\\s$");
}

TEST_F(ApplicationSequence, CancelEndsTheProgramAndNoBoxFollows) {
    EXPECT_EXIT(CancelAtTheFirstBox(), ::testing::ExitedWithCode(0),
                "summary: ShowErrorBox project1 / Floating point overflow\\. / owner FakeForm; RunEventLoop returns; "
                "FakeForm destroyed; StopWidgetSet;\\s$");
}

TEST_F(ApplicationSequence, AnErrorDuringAReportEndsTheProgramAtOnce) {
    EXPECT_EXIT(FailInTheBox(), ::testing::ExitedWithCode(0),
                "ShowErrorBox project1 / probe failure\\. / owner FakeForm\\s$");
}

TEST_F(ApplicationSequence, AnErrorThatEscapesStartUpEndsWith217AfterOkAnd0AfterCancel) {
    const char* expected =
        "summary: FakeForm destroyed; "
        "ShowErrorBox project1 / TFAKEFORM: control \"Output\" has no property \"Colour\"\\. / owner none; StopWidgetSet;\\s$";
    EXPECT_EXIT(FailAtStartUp(ErrorBoxAnswer::Ok), ::testing::ExitedWithCode(217), expected);
    EXPECT_EXIT(FailAtStartUp(ErrorBoxAnswer::Cancel), ::testing::ExitedWithCode(0), expected);
}

TEST_F(ApplicationSequence, AnErrorWhileTheStartUpErrorIsReportedEndsTheProgramAtOnceWith0) {
    EXPECT_EXIT(FailAtStartUp(std::nullopt), ::testing::ExitedWithCode(0),
                "has no property \"Colour\"\\. / owner none\\s$");
}

TEST_F(ApplicationSequence, BeforeInitializeNoBoxIsShownAndTheCodeIs217) {
    EXPECT_EXIT(CreateBeforeInitialize(), ::testing::ExitedWithCode(217), "summary:\\s$");
}

TEST_F(ApplicationSequence, WithoutADisplayItSaysWhyInOneLineAndEndsWith217) {
    EXPECT_EXIT(StartWithoutADisplay(), ::testing::ExitedWithCode(217),
                "^project1: cannot show the window: there is no display\\s$");
}

TEST_F(ApplicationSequence, ClosingTheMainWindowEndsTheLoopWithoutABox) {
    EXPECT_EXIT(CloseTheMainWindow(), ::testing::ExitedWithCode(0),
                "summary: RunEventLoop returns; FakeForm destroyed; StopWidgetSet;\\s$");
}

}  // namespace

#endif
