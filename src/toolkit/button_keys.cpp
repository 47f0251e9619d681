#include "toolkit/button_keys.h"

namespace toolkit {

ButtonKeyAction ButtonKeys::Pressed(ButtonKey key, bool repeat, bool modifiers) {
    if (key == ButtonKey::Enter && modifiers) return ButtonKeyAction::Ignore;
    // A held key repeats its press; the button is already down, or the
    // press began before the button had the focus.
    if (repeat || down_) return ButtonKeyAction::Swallow;
    down_ = true;
    pushedBy_ = key;
    return ButtonKeyAction::PushDown;
}

ButtonKeyAction ButtonKeys::Released(ButtonKey key) {
    if (!down_ || key != pushedBy_) return ButtonKeyAction::Swallow;
    down_ = false;
    return ButtonKeyAction::LetUpAndClick;
}

ButtonKeyAction ButtonKeys::FocusLost() {
    if (!down_) return ButtonKeyAction::Swallow;
    down_ = false;
    return ButtonKeyAction::LetUp;
}

void CarryOut(ButtonKeyAction action, const std::function<void(bool pushed)>& show, const std::function<void()>& click) {
    switch (action) {
        case ButtonKeyAction::PushDown: show(true); break;
        case ButtonKeyAction::LetUp: show(false); break;
        case ButtonKeyAction::LetUpAndClick:
            show(false);
            click();
            break;
        case ButtonKeyAction::Ignore:
        case ButtonKeyAction::Swallow: break;
    }
}

}  // namespace toolkit
