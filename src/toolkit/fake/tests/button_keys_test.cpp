/*
 * Feeds tables of key events to the button's key rules and compares each answer, with no widget
 * and no fake back end involved. The first test plays every sequence on a ButtonKeys of its own
 * and checks both the returned action and the up or down state after each step. The second passes
 * each action to CarryOut with callbacks that write down what they were asked to do, so the order
 * of the operations counts too.
 */
#include "toolkit/button_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace toolkit {
namespace {

using A = ButtonKeyAction;
using K = ButtonKey;

// Press, Repeat and PressModified all go to Pressed and differ in its two flags: (false, false),
// (true, false) and (false, true).
enum class Event { Press, Repeat, PressModified, Release, LoseFocus };

struct Step {
    Event event;
    // Unused for LoseFocus, as FocusLost takes no key; the tables still have to fill it in.
    K key;
    A action;
};

struct Sequence {
    const char* what;
    std::vector<Step> steps;
};

TEST(ButtonKeys, EnterAndSpaceClickOnceOnTheirRelease) {
    // Steps build on one another, so their order matters. In "only the key that pushed it clicks",
    // Enter pushes, Space's press and release are swallowed while the button stays down, and
    // Enter's release clicks.
    const Sequence sequences[] = {
        {"Enter", {{Event::Press, K::Enter, A::PushDown}, {Event::Release, K::Enter, A::LetUpAndClick}}},
        {"Space", {{Event::Press, K::Space, A::PushDown}, {Event::Release, K::Space, A::LetUpAndClick}}},
        {"a held key clicks once",
         {{Event::Press, K::Enter, A::PushDown},
          {Event::Repeat, K::Enter, A::Swallow},
          {Event::Repeat, K::Enter, A::Swallow},
          {Event::Release, K::Enter, A::LetUpAndClick},
          {Event::Release, K::Enter, A::Swallow}}},
        {"a release whose press began elsewhere", {{Event::Release, K::Enter, A::Swallow}}},
        {"a press that repeats from before the focus came",
         {{Event::Repeat, K::Enter, A::Swallow}, {Event::Release, K::Enter, A::Swallow}}},
        {"Enter with a modifier is the window's", {{Event::PressModified, K::Enter, A::Ignore}, {Event::Release, K::Enter, A::Swallow}}},
        {"Space with a modifier clicks", {{Event::PressModified, K::Space, A::PushDown}, {Event::Release, K::Space, A::LetUpAndClick}}},
        {"the focus lost lets it up without a click",
         {{Event::Press, K::Space, A::PushDown}, {Event::LoseFocus, K::Space, A::LetUp}, {Event::Release, K::Space, A::Swallow}}},
        {"only the key that pushed it clicks",
         {{Event::Press, K::Enter, A::PushDown},
          {Event::Press, K::Space, A::Swallow},
          {Event::Release, K::Space, A::Swallow},
          {Event::Release, K::Enter, A::LetUpAndClick}}},
        {"again after a click",
         {{Event::Press, K::Enter, A::PushDown},
          {Event::Release, K::Enter, A::LetUpAndClick},
          {Event::Press, K::Enter, A::PushDown},
          {Event::Release, K::Enter, A::LetUpAndClick}}},
        {"nothing to let up", {{Event::LoseFocus, K::Enter, A::Swallow}}},
    };
    for (const Sequence& sequence : sequences) {
        ButtonKeys keys;
        // Follows the expected actions, not the returned ones, so a wrong answer from ButtonKeys
        // cannot bend the state that Down() is compared with.
        bool down = false;
        int index = 0;
        for (const Step& step : sequence.steps) {
            A action = A::Swallow;
            switch (step.event) {
                case Event::Press: action = keys.Pressed(step.key, false, false); break;
                case Event::Repeat: action = keys.Pressed(step.key, true, false); break;
                case Event::PressModified: action = keys.Pressed(step.key, false, true); break;
                case Event::Release: action = keys.Released(step.key); break;
                case Event::LoseFocus: action = keys.FocusLost(); break;
            }
            EXPECT_EQ(action, step.action) << sequence.what << ", step " << index;
            // Down from the push until it is let up, whatever else came.
            if (step.action == A::PushDown) down = true;
            if (step.action == A::LetUp || step.action == A::LetUpAndClick) down = false;
            EXPECT_EQ(keys.Down(), down) << sequence.what << ", step " << index;
            ++index;
        }
    }
}

// The button is drawn up before its click runs, so that a box the click
// opens finds it up; nothing is done for the keys that change nothing.
TEST(ButtonKeys, CarriesOutEachActionWithTheBackEndsOperations) {
    const struct {
        ButtonKeyAction action;
        const char* done;
    } cases[] = {{A::PushDown, "down "}, {A::LetUp, "up "}, {A::LetUpAndClick, "up click "}, {A::Swallow, ""}, {A::Ignore, ""}};
    // Both callbacks append to one string, so a missing, doubled or reordered call changes it; an
    // empty string means that neither callback ran.
    for (const auto& [action, done] : cases) {
        std::string calls;
        CarryOut(action, [&](bool pushed) { calls += pushed ? "down " : "up "; }, [&] { calls += "click "; });
        EXPECT_EQ(calls, done);
    }
}

}  // namespace
}  // namespace toolkit
