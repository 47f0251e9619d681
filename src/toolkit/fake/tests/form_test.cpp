// A form built from its description on the fake back end: what the neutral
// part asks of a back end, in which order, and what it refuses.
#include <gtest/gtest.h>

#include <algorithm>

#include "fake_form.h"
#include "toolkit/form_loader.h"

namespace {

using toolkit::fake::Calls;
using toolkit::fake::CallsStartingWith;

TEST(FormLoading, BuildsTheWindowAndItsControlsAndTellsTheBackEndOnceLoaded) {
    UseDescription(FakeFormDescription());
    TFakeForm form;
    EXPECT_EQ(LastCallStartingWith("FakeForm.SetClientBounds"), "FakeForm.SetClientBounds 20,30 300x120");
    EXPECT_EQ(CallsStartingWith("FakeForm.SetCaption"), std::vector<std::string>{"FakeForm.SetCaption Проба"});
    // The edit keeps its width and takes the height of its font; a label
    // takes the size of its caption, trailing blanks included ("И   " is 5 bytes).
    EXPECT_EQ(LastCallStartingWith("Edit1.SetBounds"), "Edit1.SetBounds 5,6 40x21");
    EXPECT_EQ(LastCallStartingWith("Gate.SetBounds"), "Gate.SetBounds 50,6 35x14");
    EXPECT_EQ(LastCallStartingWith("Output.SetBounds"), "Output.SetBounds 90,6 42x14");
    // The tab order is the stored one, not the order of creation.
    EXPECT_EQ(CallsStartingWith("FakeForm.SetTabOrder"), std::vector<std::string>{"FakeForm.SetTabOrder Button1 Edit1"});
    // The output learns its labelling control once, when the description is
    // loaded and before anything is shown, and the gate labels nothing.
    EXPECT_EQ(CallsStartingWith("Output.SetLabelledBy"), std::vector<std::string>{"Output.SetLabelledBy Gate"});
    EXPECT_TRUE(CallsStartingWith("Gate.SetLabelledBy").empty());
    toolkit::fake::ForgetCalls();
    form.Show();
    EXPECT_EQ(Calls(), std::vector<std::string>{"FakeForm.Show"});
    // The button's click reaches the handler bound by name.
    form.Button1->Click();
    EXPECT_EQ(form.clicks, 1);
}

// Text twice as wide as the description was made for: the whole layout is
// scaled by one factor, just enough for the widest caption (the gate's "И   ",
// 70 wide, may reach a pixel into the output's place, 40 to its right:
// 69 / 40), the window with it; fonts back as they were, the layout is the
// stored one.
TEST(FormLayout, ScalesAsOneWhenTheTextGrowsAndComesBackWhenItShrinks) {
    UseDescription(FakeFormDescription());
    toolkit::fake::Current().byteWidth = 14;
    TFakeForm form;
    EXPECT_DOUBLE_EQ(form.LayoutFactor(), 69.0 / 40);
    EXPECT_EQ(LastCallStartingWith("FakeForm.SetClientSize"), "FakeForm.SetClientSize 518x207");
    EXPECT_EQ(LastCallStartingWith("Gate.SetBounds"), "Gate.SetBounds 86,10 70x14");
    EXPECT_EQ(LastCallStartingWith("Output.SetBounds"), "Output.SetBounds 155,10 84x14");
    // The edit keeps its height from its font, its width scaled; the
    // button's edges scaled, each rounded to the nearest pixel.
    EXPECT_EQ(LastCallStartingWith("Edit1.SetBounds"), "Edit1.SetBounds 9,10 69x21");
    EXPECT_EQ(LastCallStartingWith("Button1.SetBounds"), "Button1.SetBounds 9,104 172x51");

    toolkit::fake::Current().byteWidth = 7;
    toolkit::fake::ForgetCalls();
    form.TextMetricsChanged();
    EXPECT_DOUBLE_EQ(form.LayoutFactor(), 1.0);
    EXPECT_EQ(LastCallStartingWith("FakeForm.SetClientSize"), "FakeForm.SetClientSize 300x120");
    EXPECT_EQ(LastCallStartingWith("Gate.SetBounds"), "Gate.SetBounds 50,6 35x14");
    EXPECT_EQ(LastCallStartingWith("Button1.SetBounds"), "Button1.SetBounds 5,60 100x30");
}

// A result wider than the room it has grows the layout, and the window
// where it is; a narrower one after it does not shrink it back, so that the
// window keeps its size from one click to the next. Nothing is placed
// again when nothing moves.
TEST(FormLayout, ACaptionGrowsTheLayoutButDoesNotShrinkIt) {
    UseDescription(FakeFormDescription());
    TFakeForm form;
    toolkit::fake::ForgetCalls();
    form.Output->SetCaption("True");
    EXPECT_TRUE(CallsStartingWith("FakeForm.SetClientSize").empty());
    EXPECT_EQ(CallsStartingWith("Button1.SetBounds").size(), 0U);
    form.Gate->SetCaption("И И И ");  // 9 bytes, 63 wide, 40 of room
    const double grown = form.LayoutFactor();
    EXPECT_GT(grown, 1.5);
    EXPECT_EQ(CallsStartingWith("FakeForm.SetClientSize").size(), 1U);
    // Resized where it is: never moved back to its stored place.
    EXPECT_TRUE(CallsStartingWith("FakeForm.SetClientBounds").empty());
    form.Gate->SetCaption("И");
    EXPECT_DOUBLE_EQ(form.LayoutFactor(), grown);
    // The fonts changing starts again from the text as it is.
    form.TextMetricsChanged();
    EXPECT_DOUBLE_EQ(form.LayoutFactor(), 1.0);
}

TEST(FormLoading, DestroysTheControlsBeforeTheirWindow) {
    UseDescription(FakeFormDescription());
    { TFakeForm form; toolkit::fake::ForgetCalls(); }
    // The controls in any order, then their window.
    std::vector<std::string> calls = Calls();
    ASSERT_EQ(calls.size(), 5U);
    EXPECT_EQ(calls.back(), "FakeForm destroyed");
    calls.pop_back();
    std::sort(calls.begin(), calls.end());
    EXPECT_EQ(calls, (std::vector<std::string>{"Button1 destroyed", "Edit1 destroyed", "Gate destroyed", "Output destroyed"}));
}

TEST(FormLoading, RefusesABadDescriptionNamingWhatIsWrong) {
    struct Case {
        std::string description;
        std::string message;
    };
    const Case cases[] = {
        {FakeFormDescription(R"(, "Colour": 1)"), "TFAKEFORM: control \"Edit1\" has no property \"Colour\""},
        {FakeFormDescription("", R"(, "Color": "clPurple")"), "TFAKEFORM: control \"Gate\", property Color: unknown colour \"clPurple\""},
        {FakeFormDescription("", "", R"(, "BidiMode": "bdUpsideDown")"), "TFAKEFORM: control \"Output\", property BidiMode: unknown bidi mode \"bdUpsideDown\""},
        {FakeFormDescription("", R"(, "LabelledBy": "Gate")"), "TFAKEFORM: control \"Gate\", property LabelledBy: names the label itself"},
        {FakeFormDescription("", R"(, "LabelledBy": "Nobody")"), "TFAKEFORM: control \"Gate\", property LabelledBy: the form has no control \"Nobody\""},
        {FakeFormDescription(R"(, "AutoSelect": "yes")"), "TFAKEFORM: control \"Edit1\", property AutoSelect"},
        {"[1, 2]", "TFAKEFORM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        UseDescription(c.description);
        try {
            TFakeForm form;
            ADD_FAILURE() << "loaded";
        } catch (const toolkit::DescriptionError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with(c.message)) << error.what();
        }
    }
}

TEST(FormLoading, AMissingResourceIsADescriptionError) {
    toolkit::fake::Reset();
    EXPECT_THROW(TFakeForm form, toolkit::DescriptionError);
}

// What an edit selects when the focus comes, by each way: the back end is
// told the rule when the edit is made and again when AutoSelect is set.
TEST(AutoSelect, SelectsTheWholeTextOnlyWhenTheFocusComesOtherThanByTheMouse) {
    struct Case {
        std::string setting;
        toolkit::native::FocusSelection rule;
    };
    const Case cases[] = {
        {"", {.byPointer = false, .backFromOwnMenu = false, .otherwise = true}},
        {R"(, "AutoSelect": true)", {.byPointer = false, .backFromOwnMenu = false, .otherwise = true}},
        {R"(, "AutoSelect": false)", {.byPointer = false, .backFromOwnMenu = false, .otherwise = false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        UseDescription(FakeFormDescription(c.setting));
        TFakeForm form;
        EXPECT_EQ(toolkit::fake::FocusSelectionOf(form.Edit1->Native()), c.rule);
        EXPECT_EQ(form.Edit1->FocusSelectionRule(), c.rule);
    }
    UseDescription(FakeFormDescription(R"(, "AutoSelect": false)"));
    TFakeForm form;
    EXPECT_EQ(CallsStartingWith("Edit1.SetFocusSelection"),
              (std::vector<std::string>{"Edit1.SetFocusSelection pointer none, own menu none, otherwise all",
                                        "Edit1.SetFocusSelection pointer none, own menu none, otherwise none"}));
}

}  // namespace
