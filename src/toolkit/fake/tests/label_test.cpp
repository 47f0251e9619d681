// A label's look and its announcements, decided by the neutral part from
// the facts the back end reports (its scheme's colours, its measurements).
#include <gtest/gtest.h>

#include <stdexcept>

#include "fake_form.h"

namespace {

using toolkit::Rgb;
using toolkit::fake::CallsStartingWith;
using toolkit::native::LabelLook;
using toolkit::native::SchemeColors;

constexpr Rgb kYellow{255, 255, 0};
constexpr SchemeColors kLight{{240, 240, 240}, {0, 0, 0}, {255, 255, 255}};
// Light text on dark windows; the highlight text is white as well.
constexpr SchemeColors kDark{{53, 53, 53}, {238, 238, 238}, {255, 255, 255}};
// A scheme whose window text reads on white but not on yellow.
constexpr SchemeColors kBlue{{200, 200, 255}, {0, 0, 160}, {255, 255, 255}};

TEST(LabelLook, FollowsTheSettingsAndKeepsTheCaptionReadableOnItsBox) {
    struct Case {
        const char* name;
        std::string settings;
        SchemeColors scheme;
        LabelLook look;
    };
    const Case cases[] = {
        {"no colour is transparent", "", kLight, {std::nullopt, {0, 0, 0}, false, false}},
        {"transparent hides the colour", R"(, "Color": "clYellow")", kDark, {std::nullopt, {238, 238, 238}, false, false}},
        {"yellow box, dark text kept", R"(, "Color": "clYellow", "Transparent": false)", kLight, {kYellow, {0, 0, 0}, false, false}},
        {"yellow box, light text turns black", R"(, "Color": "clYellow", "Transparent": false)", kDark, {kYellow, {0, 0, 0}, false, false}},
        {"yellow box, blue text kept", R"(, "Color": "clYellow", "Transparent": false)", kBlue, {kYellow, {0, 0, 160}, false, false}},
        {"highlight text box in a dark scheme", R"(, "Color": "clHighlightText", "Transparent": false)", kDark, {Rgb{255, 255, 255}, {0, 0, 0}, false, false}},
        {"the window's colour", R"(, "Color": "clDefault", "Transparent": false)", kDark, {Rgb{53, 53, 53}, {238, 238, 238}, false, false}},
        {"the parent's colour wins", R"(, "Color": "clYellow", "Transparent": false, "ParentColor": true)", kLight, {Rgb{240, 240, 240}, {0, 0, 0}, false, false}},
        {"clNone has no box", R"(, "Color": "clNone", "Transparent": false)", kLight, {std::nullopt, {0, 0, 0}, false, false}},
        {"right to left, mirrored", R"(, "BidiMode": "bdRightToLeft", "ParentBidiMode": false)", kLight, {std::nullopt, {0, 0, 0}, true, true}},
        {"right to left, not aligned", R"(, "BidiMode": "bdRightToLeftNoAlign", "ParentBidiMode": false)", kLight, {std::nullopt, {0, 0, 0}, true, false}},
        {"reading order only", R"(, "BidiMode": "bdRightToLeftReadingOnly", "ParentBidiMode": false)", kLight, {std::nullopt, {0, 0, 0}, true, false}},
        {"the window's reading order wins", R"(, "BidiMode": "bdRightToLeft")", kLight, {std::nullopt, {0, 0, 0}, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseDescription(FakeFormDescription("", "", c.settings));
        toolkit::fake::Current().scheme = c.scheme;
        TFakeForm form;
        EXPECT_EQ(form.Output->Look(), c.look);
        // The back end is given that look; it works nothing out itself.
        EXPECT_EQ(toolkit::fake::LookOf(form.Output->Native()), c.look);
    }
}

TEST(LabelLook, AChangedSettingOrSchemeIsPaintedAgain) {
    UseDescription(FakeFormDescription());
    TFakeForm form;
    toolkit::fake::ForgetCalls();
    ASSERT_TRUE(form.Output->SetProperty("Color", std::string("clYellow")));
    ASSERT_TRUE(form.Output->SetProperty("Transparent", false));
    // Yellow, but still transparent; then filled.
    EXPECT_EQ(CallsStartingWith("Output.SetLook"), (std::vector<std::string>{"Output.SetLook box none, text 0,0,0",
                                                                             "Output.SetLook box 255,255,0, text 0,0,0"}));
    // The look is worked out from the scheme as it is now, not as it was at
    // loading, and given to every label again when the back end reports a
    // new scheme.
    EXPECT_EQ(form.Output->Look().text, (Rgb{0, 0, 0}));
    toolkit::fake::ForgetCalls();
    toolkit::fake::ChangeScheme(kBlue);
    EXPECT_EQ(form.Output->Look().text, (Rgb{0, 0, 160}));
    EXPECT_EQ(toolkit::fake::LookOf(form.Output->Native()), (LabelLook{kYellow, {0, 0, 160}, false, false}));
    EXPECT_EQ(CallsStartingWith("Gate.SetLook"), std::vector<std::string>{"Gate.SetLook box 255,255,0, text 0,0,160"});
}

// Only an output is announced, and only when what a reader hears of it
// changes: trailing blanks are not heard.
TEST(LabelAnnouncement, TellsAReaderOnlyAnOutputsChangedSpokenText) {
    UseDescription(FakeFormDescription());
    TFakeForm form;
    toolkit::fake::ForgetCalls();
    form.Output->SetCaption("True");
    form.Output->SetCaption("True");
    form.Output->SetCaption("True   ");
    form.Output->SetCaption("False");
    form.Output->SetCaption("   ");
    // Every change of the caption is measured again.
    EXPECT_EQ(LastCallStartingWith("Output.SetBounds"), "Output.SetBounds 90,6 21x14");
    form.Gate->SetCaption("ИЛИ");
    EXPECT_EQ(CallsStartingWith("Output.Announce"), (std::vector<std::string>{"Output.Announce \"True\" after \"Label3\"",
                                                                              "Output.Announce \"False\" after \"True\"",
                                                                              "Output.Announce \"\" after \"False\""}));
    EXPECT_TRUE(CallsStartingWith("Gate.Announce").empty());
    // Every change of the caption is drawn, heard or not, and the output's
    // name follows what a reader hears.
    EXPECT_EQ(CallsStartingWith("Output.SetCaption"), (std::vector<std::string>{"Output.SetCaption True", "Output.SetCaption True",
                                                                                "Output.SetCaption True   ", "Output.SetCaption False",
                                                                                "Output.SetCaption    "}));
    EXPECT_EQ(CallsStartingWith("Gate.SetCaption"), std::vector<std::string>{"Gate.SetCaption ИЛИ"});
    EXPECT_EQ(CallsStartingWith("Output.SetAccessibleName").size(), 3U);
    EXPECT_TRUE(CallsStartingWith("Gate.SetAccessibleName").empty());
}

TEST(LabelAnnouncement, TheCaptionsOfTheDescriptionAreNotAnnounced) {
    UseDescription(FakeFormDescription());
    TFakeForm form;
    EXPECT_TRUE(CallsStartingWith("Output.Announce").empty());
    EXPECT_EQ(form.Output->Caption(), "Label3");
}

TEST(LabelAnnouncement, ALabelThatDoesNotSizeItselfKeepsItsSize) {
    UseDescription(FakeFormDescription("", "", R"(, "AutoSize": false)"));
    TFakeForm form;
    const toolkit::TRect before = form.Output->BoundsRect();
    form.Output->SetCaption("a much longer caption");
    EXPECT_EQ(form.Output->BoundsRect(), before);
    EXPECT_EQ(CallsStartingWith("Output.Announce").size(), 1U);
}

TEST(SpokenCaption, DropsOnlyTheTrailingBlanks) {
    EXPECT_EQ(toolkit::SpokenCaption("И          "), "И");
    EXPECT_EQ(toolkit::SpokenCaption("  a b  "), "  a b");
    EXPECT_EQ(toolkit::SpokenCaption("    "), "");
    EXPECT_EQ(toolkit::SpokenCaption("a\t"), "a\t");
}

}  // namespace

// After a click that sets the outputs, a reader is told the results once, as
// one sentence; the same result again, a failed click and a caption set
// outside a click tell it nothing.
TEST(ResultsAnnouncement, AClickThatChangesAnOutputIsSpokenOnce) {
    UseDescription(FakeFormDescription("", "", R"(, "AccessibleName": "перенос")"));
    TFakeForm form;
    std::string shown = "True";
    form.Button1->SetEvent("OnClick", [&](toolkit::TObject*) { form.Output->SetCaption(shown); });
    toolkit::fake::ForgetCalls();
    form.Button1->Click();
    form.Button1->Click();
    shown = "False";
    form.Button1->Click();
    form.Output->SetCaption("True");
    form.Button1->SetEvent("OnClick", [&](toolkit::TObject*) { throw std::runtime_error("no"); });
    form.Button1->Click();
    EXPECT_EQ(CallsStartingWith("AnnounceResults"), (std::vector<std::string>{"AnnounceResults перенос True / Output",
                                                                              "AnnounceResults перенос False / Output"}));
}

// The sentence says every output the click set, the unchanged ones too, in
// the order they were set, once any of them changed.
TEST(ResultsAnnouncement, TheSentenceNamesTheOutputsThatKeptTheirValueToo) {
    UseDescription(FakeFormDescription("", R"(, "LabelledBy": "Edit1", "AccessibleName": "ИЛИ")",
                                       R"(, "AccessibleName": "перенос")"));
    TFakeForm form;
    form.Button1->SetEvent("OnClick", [&](toolkit::TObject*) {
        form.Output->SetCaption("True");
        form.Gate->SetCaption("И");  // heard as before: "И   " without its blanks
    });
    toolkit::fake::ForgetCalls();
    form.Button1->Click();
    EXPECT_EQ(CallsStartingWith("AnnounceResults"),
              std::vector<std::string>{"AnnounceResults перенос True, ИЛИ И / Output Gate"});
    EXPECT_TRUE(CallsStartingWith("Gate.Announce").empty());
}

// What a reader hears a label called: an output by what it is and what it
// shows, another label by its stored name or else its caption, trailing
// blanks never.
TEST(LabelSpokenName, NamesAnOutputByWhatItIsAndShows) {
    struct Case {
        const char* name;
        std::string gate, output;
        std::string gateHeard, outputHeard, outputHeardAfter;
    };
    const Case cases[] = {
        {"no stored names", "", "", "И", "Label3", "False"},
        {"stored names", R"(, "AccessibleName": "вход")", R"(, "AccessibleName": "перенос")", "вход", "перенос Label3",
         "перенос False"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseDescription(FakeFormDescription("", c.gate, c.output));
        TFakeForm form;
        EXPECT_EQ(form.Gate->SpokenName(), c.gateHeard);
        EXPECT_EQ(form.Output->SpokenName(), c.outputHeard);
        form.Output->SetCaption("False  ");
        EXPECT_EQ(form.Output->SpokenName(), c.outputHeardAfter);
    }
}
