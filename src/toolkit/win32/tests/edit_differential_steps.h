// The steps of the differential test of the layer's edits against the
// system's EDIT (edit_differential_test.cpp), and its named sequences.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace edit_differential {

inline constexpr int kShift = 1, kControl = 2, kAlt = 4;
inline constexpr UINT EM_SETCUEBANNER = 0x1501;  // ECM_FIRST + 1, of commctrl.h

enum class Do {
    Key,          // a key with modifiers: down, the character it makes, up
    Type,         // characters as WM_CHAR
    Click,        // the left button at x (with Shift: `mods`)
    DoubleClick,  // a double click at x
    Drag,         // press at x, move to `to`, release
    Message,      // a message from outside; its answer is compared
    Clipboard,    // puts the text on the clipboard
    Menu,         // opens the context menu, compares its items and chooses `command` (or none)
};

// How a message's parameters are made: as given, or pointing to the step's text or a buffer.
enum class Param { Value, Text, Buffer, LineBuffer, DwordPair };

struct Step {
    Do what = Do::Key;
    UINT key = 0;
    int mods = 0;
    std::wstring text;
    int x = 0, to = 0;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    Param param = Param::Value;
    const wchar_t* command = nullptr;  // the menu's item to choose, by its command id's name
};

inline Step Make(Do what, UINT key = 0, int mods = 0, std::wstring text = {}, int x = 0, int to = 0) {
    Step step;
    step.what = what;
    step.key = key;
    step.mods = mods;
    step.text = std::move(text);
    step.x = x;
    step.to = to;
    return step;
}
inline Step Key(UINT key, int mods = 0) { return Make(Do::Key, key, mods); }
inline Step Type(std::wstring text) { return Make(Do::Type, 0, 0, std::move(text)); }
inline Step Click(int x, int mods = 0) { return Make(Do::Click, 0, mods, {}, x); }
inline Step DoubleClick(int x) { return Make(Do::DoubleClick, 0, 0, {}, x); }
inline Step Drag(int from, int to) { return Make(Do::Drag, 0, 0, {}, from, to); }
inline Step Message(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    Step step = Make(Do::Message);
    step.message = message;
    step.wParam = wParam;
    step.lParam = lParam;
    return step;
}
inline Step MessageWithText(UINT message, WPARAM wParam, std::wstring text) {
    Step step = Message(message, wParam);
    step.text = std::move(text);
    step.param = Param::Text;
    return step;
}
inline Step MessageWithBuffer(UINT message, WPARAM wParam, Param param) {
    Step step = Message(message, wParam);
    step.param = param;
    return step;
}
inline Step Clipboard(std::wstring text) { return Make(Do::Clipboard, 0, 0, std::move(text)); }
inline Step Menu(const wchar_t* command = nullptr) {
    Step step = Make(Do::Menu);
    step.command = command;
    return step;
}

struct Sequence {
    std::string name;
    std::vector<Step> steps;
};

// The differences between Wine's EDIT and Windows' where the layer's edit
// follows Windows, each with its reason: a sequence and a field that differs
// in it. Any other difference fails the test.
struct Deliberate {
    const char* sequence;
    const char* field;
    const char* reason;
};
const std::vector<Deliberate>& DeliberateDifferences();

// The named sequences: the system EDIT's faults of old, word moves,
// right-to-left and mixed text, the clipboard and the menu, and the
// messages programs send.
std::vector<Sequence> NamedSequences();

}  // namespace edit_differential
