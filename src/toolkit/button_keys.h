// The keys that click a push button that has the focus, written once for
// every back end: Enter or Space pushes the button down on its press and
// clicks it on its release, once, however long the key is held. Enter with
// a modifier (Shift, Ctrl, Alt) is left to the window; Space clicks with
// any, as the platforms' own buttons do. A release whose press began
// elsewhere (Enter that answered a box, a key held while the focus came)
// does nothing, and losing the focus lets the button up without a click.
// The back end feeds its key events in and carries out what comes back.
#pragma once

#include <functional>

namespace toolkit {

enum class ButtonKey { Enter, Space };

enum class ButtonKeyAction {
    Ignore,          // not the button's: pass the key on to the window
    Swallow,         // the button's, and nothing changes
    PushDown,        // show the button pushed
    LetUp,           // show it up again, without a click
    LetUpAndClick,   // show it up, then click it
};

class ButtonKeys {
public:
    // A key went down (`repeat`: the key's auto-repeat).
    ButtonKeyAction Pressed(ButtonKey key, bool repeat, bool modifiers);
    ButtonKeyAction Released(ButtonKey key);
    ButtonKeyAction FocusLost();

    bool Down() const { return down_; }

private:
    bool down_ = false;
    ButtonKey pushedBy_ = ButtonKey::Enter;
};

// Carries out an action with the back end's two operations: show the
// button pushed (true) or up (false), and click it.
void CarryOut(ButtonKeyAction action, const std::function<void(bool pushed)>& show, const std::function<void()>& click);

}  // namespace toolkit
