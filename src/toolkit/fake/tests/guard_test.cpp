// The layer's one guard and the error box's text: what is reported for each
// kind of error, and that nothing leaves a guarded body.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "fake_form.h"
#include "toolkit/error_box.h"
#include "toolkit/event_dispatch.h"
#include "toolkit/toolkit_texts.h"

namespace {

// Tests that an exception thrown in a guarded body becomes one reported message and goes no
// further. The fixture swaps in Collect as the error reporter, so messages land in this shared
// list in the order they were thrown, for bodies run directly, by a button's click or by the fake
// event loop. The last test needs no reporter: it checks how the message is turned into the box's
// text.
std::vector<std::string> reported;

// Copies the text, since the view need not outlive the call.
void Collect(std::string_view message) { reported.emplace_back(message); }

// The reports go to the test while it runs.
class Guard : public ::testing::Test {
protected:
    void SetUp() override {
        reported.clear();
        // The reporter is global to the process, so the one replaced is kept for TearDown to put
        // back; otherwise later tests would still report here.
        previous_ = toolkit::SetErrorReporter(Collect);
    }
    void TearDown() override { toolkit::SetErrorReporter(previous_); }

private:
    toolkit::ErrorReporter previous_ = nullptr;
};

// Has no std::exception base, hence no what() to report.
struct NotAStandardError {};

TEST_F(Guard, ReportsWhatLeavesTheBodyAndCompletesTheDelivery) {
    EXPECT_TRUE(toolkit::Guarded([] {}));
    EXPECT_FALSE(toolkit::Guarded([] { throw std::runtime_error("Floating point overflow"); }));
    EXPECT_FALSE(toolkit::Guarded([] { throw std::out_of_range(""); }));
    EXPECT_FALSE(toolkit::Guarded([] { throw NotAStandardError{}; }));
    EXPECT_FALSE(toolkit::Guarded([] { throw 42; }));
    using toolkit::texts::kUnknownError;
    // An empty what() is reported as it is; only a thrown value without a what() gets the fixed
    // text.
    EXPECT_EQ(reported, (std::vector<std::string>{"Floating point overflow", "", kUnknownError, kUnknownError}));
}

TEST_F(Guard, AHandlersErrorIsReportedAsItsTextNeverAsAFormat) {
    UseDescription(FakeFormDescription("", "", "", R"(, "Caption": "Fail")"));
    TFakeForm form;
    ASSERT_TRUE(form.Button1->SetEvent("OnClick", [&form](toolkit::TObject* sender) { form.Fails(sender); }));
    form.Button1->Click();
    // The second click shows that a failed handler stays bound and is run again.
    form.Button1->Click();
    EXPECT_EQ(reported, (std::vector<std::string>{"50% of \"%s\" failed", "50% of \"%s\" failed"}));
}

TEST_F(Guard, AButtonWithoutAHandlerDoesNothing) {
    UseDescription(FakeFormDescription());
    TFakeForm form;
    // An empty handler is accepted and replaces the one bound at loading, so clicks stays 0.
    ASSERT_TRUE(form.Button1->SetEvent("OnClick", {}));
    form.Button1->Click();
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(form.clicks, 0);
}

TEST_F(Guard, TheFakeLoopDeliversEachEventUnderTheGuard) {
    toolkit::fake::Reset();
    int delivered = 0;
    toolkit::fake::Current().events = {[&] { ++delivered; }, [] { throw std::runtime_error("in between"); },
                                       [&] { ++delivered; }};
    toolkit::native::RunEventLoop();
    // Two deliveries show that the loop went on past the event that threw.
    EXPECT_EQ(delivered, 2);
    EXPECT_EQ(reported, std::vector<std::string>{"in between"});
}

TEST(ErrorBoxText, IsTheMessageThenTheTwoFixedLinesSeparatedByCarriageReturns) {
    struct Case {
        std::string message;
        std::string withFullStop;
    };
    // Only the last character decides: a blank there still gets its stop, while an empty message
    // stays empty.
    const Case cases[] = {
        {"Floating point overflow", "Floating point overflow."},
        {"\"abc\" is not a valid boolean.", "\"abc\" is not a valid boolean."},
        {"", ""},
        {".", "."},
        {"ends in a blank ", "ends in a blank ."},
        {"%s%n", "%s%n."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(toolkit::WithFullStop(c.message), c.withFullStop);
        const std::string text = toolkit::ErrorBoxText(toolkit::WithFullStop(c.message));
        EXPECT_EQ(text, c.withFullStop + "\r\r" + toolkit::texts::kErrorBoxOkLine + "\r" + toolkit::texts::kErrorBoxCancelLine);
        EXPECT_EQ(text.find('\n'), std::string::npos);
    }
}

}  // namespace
