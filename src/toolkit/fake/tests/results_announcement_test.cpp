// What is spoken after a click, decided without any widget set: the outputs
// set, in their order, all of them when any changed, none when none did.
#include "toolkit/results_announcement.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace toolkit {
namespace {

// Four outputs, by address only.
const int carry = 0, notCarry = 0, orOutput = 0, sum = 0;

struct SetCaption {
    const void* key;
    const char* name;
    const char* before;
    const char* value;
};

struct Case {
    const char* what;
    std::vector<SetCaption> sets;
    std::string sentence;
    std::vector<const void*> spoken;
};

// A case is named by what it shows, so that the test's name is the same on
// every build (not the bytes of its pointers).
void PrintTo(const Case& c, std::ostream* out) { *out << c.what; }

class ResultsAnnouncementTest : public ::testing::TestWithParam<Case> {};

TEST_P(ResultsAnnouncementTest, SpeaksEveryOutputSetOnceInItsOrderWhenAnyChanged) {
    ResultsAnnouncement announcement;
    for (const SetCaption& set : GetParam().sets) announcement.Set(set.key, set.name, set.before, set.value);
    EXPECT_EQ(announcement.Sentence(), GetParam().sentence);
    std::vector<const void*> spoken;
    for (const auto& output : announcement.ToSpeak()) spoken.push_back(output.key);
    EXPECT_EQ(spoken, GetParam().spoken);
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, ResultsAnnouncementTest,
    ::testing::Values(
        Case{"the first calculation, in the order the click sets them, not the window's",
             {{&carry, "перенос", "Label3", "False"}, {&notCarry, "НЕ", "Label6", "True"},
              {&orOutput, "ИЛИ", "Label4", "True"}, {&sum, "сумма", "Label8", "True"}},
             "перенос False, НЕ True, ИЛИ True, сумма True", {&carry, &notCarry, &orOutput, &sum}},
        Case{"one output unchanged among changed ones is said too, so the whole result is heard",
             {{&carry, "перенос", "False", "True"}, {&notCarry, "НЕ", "True", "False"},
              {&orOutput, "ИЛИ", "True", "True"}, {&sum, "сумма", "True", "False"}},
             "перенос True, НЕ False, ИЛИ True, сумма False", {&carry, &notCarry, &orOutput, &sum}},
        Case{"the same inputs again: nothing changed, nothing said",
             {{&carry, "перенос", "False", "False"}, {&notCarry, "НЕ", "True", "True"},
              {&orOutput, "ИЛИ", "True", "True"}, {&sum, "сумма", "True", "True"}},
             "", {}},
        Case{"a failed calculation sets nothing and says nothing", {}, "", {}},
        Case{"an output set twice is said once, at its first place, with its last value",
             {{&carry, "перенос", "False", "True"}, {&sum, "сумма", "False", "True"},
              {&carry, "перенос", "True", "False"}},
             "перенос False, сумма True", {&carry, &sum}},
        Case{"set twice and back to what it was: nothing changed",
             {{&carry, "перенос", "False", "True"}, {&carry, "перенос", "True", "False"}}, "", {}},
        Case{"an output without a stored name is said by its value alone",
             {{&carry, "", "Label3", "False"}, {&sum, "сумма", "Label8", "True"}}, "False, сумма True",
             {&carry, &sum}}),
    [](const ::testing::TestParamInfo<Case>& param) { return "case" + std::to_string(param.index); });

TEST(OutputSpokenName, AddsTheValueToWhatTheOutputIs) {
    EXPECT_EQ(OutputSpokenName("перенос", "False"), "перенос False");
    EXPECT_EQ(OutputSpokenName("", "True"), "True");
    // Whatever the caption holds is only text.
    EXPECT_EQ(OutputSpokenName("сумма", "%s\"<b>"), "сумма %s\"<b>");
}

}  // namespace
}  // namespace toolkit
