// The layer's edits against the system's EDIT, in one Wine process: the
// program's own window (Edit1 and Edit2, as project1 builds it from its
// description) and beside it a reference window with two system EDITs at the
// same places, in the same font, under the same manifest. Every sequence is
// played on an edit of each with the same keys, mouse, clipboard, context
// menu and messages from outside, and after every step the two are compared:
// the text, the selection, the caret's rectangle, the first character shown,
// whether Undo can undo, whether the text counts as modified, what the
// message answered (and wrote), the notes to the window, and the menu's
// items. First the named sequences (the table below), then a few thousand
// random ones from a seed.
//
// Where Wine's EDIT differs from Windows' documented EDIT, the layer's edit
// keeps Windows' behaviour and the difference is listed (DeliberateDifferences) with
// its reason; every other difference fails the test, and so does a listed one
// that no longer shows (the table stays true).
//
//   edit_differential_test.exe [--random N] [--seed S] [--count] [--russian]
//
// --count reports every difference and exits 0 (a survey); --russian plays
// only the menu's sequences with the thread's interface language Russian.
// The program's headers first: <windows.h> names AddForm a macro of its own.
#include "toolkit/application.h"
#include "unit1.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "edit_differential_steps.h"
#include "toolkit/win32/api.h"
#include "toolkit/win32/child_control.h"

namespace {

using namespace edit_differential;
using toolkit::Application;


// ---------------------------------------------------------------- what is compared

struct MenuItem {
    std::wstring text;
    bool separator = false;
    bool enabled = false;
    bool operator==(const MenuItem&) const = default;
};

struct State {
    std::wstring text;
    DWORD start = 0, end = 0;
    RECT caret{};
    LRESULT first = 0;
    bool pastEnd = false;  // scrolled to or past the text's end, after the step or on its way
    LRESULT canUndo = 0;
    LRESULT modified = 0;
    LRESULT answer = 0;
    std::wstring written;
    std::vector<WORD> notes;
    std::vector<MenuItem> menu;
};


std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

std::string Shown(const std::wstring& text) {
    std::string out = "\"";
    for (const wchar_t c : text) {
        if (c < 0x20 || c == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned>(c));
            out += code;
        } else {
            out += Utf8(std::wstring(1, c));
        }
    }
    return out + "\"";
}

std::string MenuText(const std::vector<MenuItem>& menu) {
    std::string out = "[";
    for (const MenuItem& item : menu) {
        if (out.size() > 1) out += ", ";
        out += item.separator ? std::string("-") : Shown(item.text) + (item.enabled ? "" : " (grey)");
    }
    return out + "]";
}

// The fields in which two states differ, each with both values.
std::vector<std::pair<std::string, std::string>> Differences(const State& ours, const State& theirs) {
    std::vector<std::pair<std::string, std::string>> found;
    auto add = [&](const char* field, const std::string& a, const std::string& b) {
        if (a != b) found.emplace_back(field, "ours " + a + ", EDIT " + b);
    };
    auto number = [](long long value) { return std::to_string(value); };
    auto rect = [](const RECT& r) {
        return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
               std::to_string(r.bottom) + ")";
    };
    auto notes = [](const std::vector<WORD>& codes) {
        std::string out;
        for (const WORD code : codes) out += (code == EN_CHANGE ? "change " : code == EN_UPDATE ? "update " : code == EN_SETFOCUS ? "setfocus " : code == EN_KILLFOCUS ? "killfocus " : code == EN_MAXTEXT ? "maxtext " : std::to_string(code) + " ");
        return out;
    };
    add("text", Shown(ours.text), Shown(theirs.text));
    add("selection", number(ours.start) + "-" + number(ours.end), number(theirs.start) + "-" + number(theirs.end));
    add("caret", rect(ours.caret), rect(theirs.caret));
    add("first", number(ours.first), number(theirs.first));
    add("canundo", number(ours.canUndo != 0), number(theirs.canUndo != 0));
    add("modified", number(ours.modified != 0), number(theirs.modified != 0));
    add("answer", number(ours.answer), number(theirs.answer));
    add("written", Shown(ours.written), Shown(theirs.written));
    add("notes", notes(ours.notes), notes(theirs.notes));
    add("menu", MenuText(ours.menu), MenuText(theirs.menu));
    return found;
}

// ---------------------------------------------------------------- driving an edit

std::vector<WORD>* noteLog = nullptr;  // the notes of the edit being driven
HWND ourEdit1 = nullptr, ourEdit2 = nullptr, theirEdit1 = nullptr, theirEdit2 = nullptr;
std::string Describe(const Step& step);
HWND drivenEdit = nullptr;

// The notes the edits send their windows, seen on their way (the program's
// window is the toolkit's, and its procedure stays its own).
LRESULT CALLBACK WatchNotes(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (sent->message == WM_COMMAND && reinterpret_cast<HWND>(sent->lParam) == drivenEdit && noteLog != nullptr)
            noteLog->push_back(HIWORD(sent->wParam));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void SetModifiers(int mods) {
    BYTE keys[256];
    GetKeyboardState(keys);
    auto set = [&](int key, bool down) { keys[key] = down ? 0x80 : 0; };
    set(VK_SHIFT, mods & kShift);
    set(VK_LSHIFT, mods & kShift);
    set(VK_CONTROL, mods & kControl);
    set(VK_LCONTROL, mods & kControl);
    set(VK_MENU, mods & kAlt);
    set(VK_LMENU, mods & kAlt);
    SetKeyboardState(keys);
}

bool Extended(UINT key) {
    switch (key) {
        case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_HOME: case VK_END:
        case VK_INSERT: case VK_DELETE: case VK_PRIOR: case VK_NEXT: return true;
        default: return false;
    }
}

void PressKey(HWND edit, UINT key, int mods) {
    SetModifiers(mods);
    const UINT scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC);
    LPARAM lParam = 1 | (static_cast<LPARAM>(scan) << 16) | (Extended(key) ? (1 << 24) : 0);
    if (mods & kAlt) lParam |= 1 << 29;
    const UINT down = (mods & kAlt) ? WM_SYSKEYDOWN : WM_KEYDOWN;
    const UINT up = (mods & kAlt) ? WM_SYSKEYUP : WM_KEYUP;
    PostMessageW(edit, down, key, lParam);
    Pump();
    PostMessageW(edit, up, key, lParam | (1u << 30) | (1u << 31));
    Pump();
    SetModifiers(0);
}

// Whether the edit was scrolled to or past its text's end on the way, between one character typed and the next.
bool scrolledPastEnd = false;

bool PastEnd(HWND edit) {
    const LRESULT length = SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0);
    const LRESULT first = SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
    return first > length || (length > 0 && first == length);
}

void TypeText(HWND edit, const std::wstring& text) {
    for (const wchar_t c : text) {
        SendMessageW(edit, WM_CHAR, c, 1);
        if (PastEnd(edit)) scrolledPastEnd = true;
    }
    Pump();
}

void PutOnClipboard(HWND owner, const std::wstring& text) {
    if (!OpenClipboard(owner)) return;
    EmptyClipboard();
    if (!text.empty()) {
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
        std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        GlobalUnlock(memory);
        SetClipboardData(CF_UNICODETEXT, memory);
    }
    CloseClipboard();
}

// The context menu: found by a timer while it is open, read, and closed
// with the chosen item's access key (or Escape).
struct MenuVisit {
    std::vector<MenuItem> items;
    const wchar_t* command = nullptr;
    int ticks = 0;
    bool seen = false;
};
MenuVisit* menuVisit = nullptr;
int cyrillicMenus = 0;  // menus seen with an item in Cyrillic letters

// The items of the system EDIT's menu by position, as its resource orders them.
int CommandPosition(const wchar_t* command) {
    const wchar_t* order[] = {L"undo", nullptr, L"cut", L"copy", L"paste", L"delete", nullptr, L"selectall"};
    for (int at = 0; at < 8; ++at)
        if (order[at] != nullptr && std::wcscmp(order[at], command) == 0) return at;
    return -1;
}

BOOL CALLBACK FindMenuWindow(HWND window, LPARAM found) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    if (std::wcscmp(name, L"#32768") == 0 && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

void CALLBACK LookAtMenu(HWND, UINT, UINT_PTR timer, DWORD) {
    MenuVisit& visit = *menuVisit;
    HWND window = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), FindMenuWindow, reinterpret_cast<LPARAM>(&window));
    if (window == nullptr) {
        if (++visit.ticks > 200) {  // two seconds
            std::printf("the context menu did not open within 2 s\n");
            KillTimer(nullptr, timer);
            EndMenu();
        }
        return;
    }
    KillTimer(nullptr, timer);
    visit.seen = true;
    constexpr UINT kGetMenu = 0x01E1;  // MN_GETHMENU
    auto* menu = reinterpret_cast<HMENU>(SendMessageW(window, kGetMenu, 0, 0));
    const int count = GetMenuItemCount(menu);
    for (int at = 0; at < count; ++at) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_STRING;
        wchar_t text[128] = {};
        info.dwTypeData = text;
        info.cch = 127;
        GetMenuItemInfoW(menu, static_cast<UINT>(at), TRUE, &info);
        visit.items.push_back({text, (info.fType & MFT_SEPARATOR) != 0, (info.fState & MFS_DISABLED) == 0});
    }
    const int position = visit.command != nullptr ? CommandPosition(visit.command) : -1;
    wchar_t key = 0;
    if (position >= 0 && position < count && visit.items[static_cast<std::size_t>(position)].enabled) {
        const std::wstring& text = visit.items[static_cast<std::size_t>(position)].text;
        const std::size_t amp = text.find(L'&');
        if (amp != std::wstring::npos && amp + 1 < text.size()) key = text[amp + 1];
    }
    if (key != 0) PostMessageW(window, WM_CHAR, key, 0);
    else EndMenu();
}

State Observe(HWND edit) {
    State state;
    const int length = static_cast<int>(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0));
    state.text.resize(static_cast<std::size_t>(length) + 1);
    SendMessageW(edit, WM_GETTEXT, static_cast<WPARAM>(length + 1), reinterpret_cast<LPARAM>(state.text.data()));
    state.text.resize(static_cast<std::size_t>(length));
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&state.start), reinterpret_cast<LPARAM>(&state.end));
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    if (GetGUIThreadInfo(GetCurrentThreadId(), &thread) && thread.hwndCaret == edit) state.caret = thread.rcCaret;
    // The first character shown; none (-1) where no character is left to show.
    state.first = SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0);
    if (state.first >= length) state.first = -1;
    state.pastEnd = PastEnd(edit);
    state.canUndo = SendMessageW(edit, EM_CANUNDO, 0, 0);
    state.modified = SendMessageW(edit, EM_GETMODIFY, 0, 0);
    return state;
}

// Plays one step on the edit and says what it then is.
State Play(HWND edit, const Step& step) {
    std::vector<WORD> notes;
    noteLog = &notes;
    drivenEdit = edit;
    LRESULT answer = 0;
    std::wstring written;
    std::vector<MenuItem> menu;
    const int y = 8;
    if (std::getenv("EDIT_TRACE") != nullptr) {
        std::printf("#   %s %s\n", edit == ourEdit1 || edit == ourEdit2 ? "ours" : "EDIT", Describe(step).c_str());
        std::fflush(stdout);
    }

    switch (step.what) {
        case Do::Key: PressKey(edit, step.key, step.mods); break;
        case Do::Type: TypeText(edit, step.text); break;
        case Do::Click:
            SetModifiers(step.mods);
            SendMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON | ((step.mods & kShift) ? MK_SHIFT : 0), MAKELPARAM(step.x, y));
            SendMessageW(edit, WM_LBUTTONUP, (step.mods & kShift) ? MK_SHIFT : 0, MAKELPARAM(step.x, y));
            SetModifiers(0);
            Pump();
            break;
        case Do::DoubleClick:
            SendMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(step.x, y));
            SendMessageW(edit, WM_LBUTTONUP, 0, MAKELPARAM(step.x, y));
            SendMessageW(edit, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(step.x, y));
            SendMessageW(edit, WM_LBUTTONUP, 0, MAKELPARAM(step.x, y));
            Pump();
            break;
        case Do::Drag:
            SendMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(step.x, y));
            SendMessageW(edit, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((step.x + step.to) / 2, y));
            SendMessageW(edit, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(step.to, y));
            SendMessageW(edit, WM_LBUTTONUP, 0, MAKELPARAM(step.to, y));
            Pump();
            break;
        case Do::Message: {
            wchar_t buffer[64] = {};
            DWORD pair[2] = {0xDEAD, 0xBEEF};
            LPARAM lParam = step.lParam;
            WPARAM wParam = step.wParam;
            switch (step.param) {
                case Param::Value: break;
                case Param::Text: lParam = reinterpret_cast<LPARAM>(step.text.c_str()); break;
                case Param::Buffer: std::fill(buffer, buffer + 64, L'#'); lParam = reinterpret_cast<LPARAM>(buffer); break;
                case Param::LineBuffer: {
                    std::fill(buffer, buffer + 64, L'#');
                    const WORD room = 8;
                    std::memcpy(buffer, &room, sizeof room);
                    lParam = reinterpret_cast<LPARAM>(buffer);
                    break;
                }
                case Param::DwordPair:
                    wParam = reinterpret_cast<WPARAM>(&pair[0]);
                    lParam = reinterpret_cast<LPARAM>(&pair[1]);
                    break;
            }
            answer = SendMessageW(edit, step.message, wParam, lParam);
            Pump();
            if (step.param == Param::Buffer || step.param == Param::LineBuffer) written.assign(buffer, 12);
            if (step.param == Param::DwordPair) written = std::to_wstring(pair[0]) + L"," + std::to_wstring(pair[1]);
            break;
        }
        case Do::Clipboard: PutOnClipboard(edit, step.text); break;
        case Do::Menu: {
            MenuVisit visit;
            visit.command = step.command;
            menuVisit = &visit;
            SetTimer(nullptr, 0, 10, LookAtMenu);
            RECT place{};
            GetWindowRect(edit, &place);
            SendMessageW(edit, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(edit), MAKELPARAM(place.left + 5, place.top + 5));
            Pump();
            menuVisit = nullptr;
            menu = visit.items;
            if (!visit.seen) menu.push_back({L"(no menu)", false, false});
            auto cyrillic = [](const MenuItem& item) {
                return std::any_of(item.text.begin(), item.text.end(), [](wchar_t c) { return c >= 0x0400 && c <= 0x04FF; });
            };
            if (std::any_of(menu.begin(), menu.end(), cyrillic) && cyrillicMenus++ == 0)
                std::printf("  the menu in Russian: %s\n", MenuText(menu).c_str());
            break;
        }
    }
    noteLog = nullptr;
    State state = Observe(edit);
    state.pastEnd = state.pastEnd || std::exchange(scrolledPastEnd, false);
    state.answer = answer;
    state.written = written;
    state.notes = notes;
    state.menu = menu;
    return state;
}

// A fresh start: empty, nothing to undo, unmodified, no limit, editable, with the focus.
void Reset(HWND edit) {
    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    SendMessageW(edit, EM_SETREADONLY, FALSE, 0);
    SendMessageW(edit, EM_SETLIMITTEXT, 0, 0);
    SendMessageW(edit, EM_SETPASSWORDCHAR, 0, 0);
    SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(EC_USEFONTINFO, EC_USEFONTINFO));
    SendMessageW(edit, EM_SETCUEBANNER, FALSE, reinterpret_cast<LPARAM>(L""));
    SendMessageW(edit, EM_EMPTYUNDOBUFFER, 0, 0);
    SendMessageW(edit, EM_SETMODIFY, FALSE, 0);
    // The focus, and the caret it brings, once the window's own activation is through (bounded: 2 s).
    for (int round = 0; round < 200; ++round) {
        SetForegroundWindow(GetAncestor(edit, GA_ROOT));
        SetFocus(edit);
        Pump();
        GUITHREADINFO thread{};
        thread.cbSize = sizeof thread;
        if (GetFocus() == edit && GetGUIThreadInfo(GetCurrentThreadId(), &thread) && thread.hwndCaret == edit) return;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    std::printf("the edit did not get the focus and its caret within 2 s\n");
}

std::vector<State> PlayAll(HWND edit, const Sequence& sequence) {
    PutOnClipboard(edit, L"");
    Reset(edit);
    std::vector<State> states;
    for (const Step& step : sequence.steps) states.push_back(Play(edit, step));
    return states;
}

std::string Describe(const Step& step) {
    auto mods = [](int m) {
        return std::string(m & kControl ? "Ctrl+" : "") + (m & kAlt ? "Alt+" : "") + (m & kShift ? "Shift+" : "");
    };
    switch (step.what) {
        case Do::Key: {
            char name[16];
            std::snprintf(name, sizeof name, "vk%02X", step.key);
            return mods(step.mods) + name;
        }
        case Do::Type: return "type " + Shown(step.text);
        case Do::Click: return mods(step.mods) + "click " + std::to_string(step.x);
        case Do::DoubleClick: return "double-click " + std::to_string(step.x);
        case Do::Drag: return "drag " + std::to_string(step.x) + "-" + std::to_string(step.to);
        case Do::Message: {
            char text[64];
            std::snprintf(text, sizeof text, "message %04X(%lld, %lld)", step.message, static_cast<long long>(step.wParam),
                          static_cast<long long>(step.lParam));
            return text + (step.param == Param::Text ? " " + Shown(step.text) : std::string());
        }
        case Do::Clipboard: return "clipboard " + Shown(step.text);
        case Do::Menu: return std::string("menu ") + (step.command != nullptr ? Utf8(step.command) : "");
    }
    return {};
}

// ---------------------------------------------------------------- random sequences

struct Random {
    std::uint64_t state;
    unsigned Next(unsigned below) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<unsigned>((state >> 33) % below);
    }
};

// Steps of a random sequence: those the two edits are to answer alike
// (a listed difference is played by its named sequence only).
Step RandomStep(Random& random) {
    // No punctuation of its own: Wine's EDIT ends a word where a line may
    // break, after a hyphen before a letter or before a full stop after a
    // blank (listed: hyphen-before-letter, blank-before-stop).
    static const wchar_t* const texts[] = {L"a", L"1", L"x", L"12", L" ", L"e", L"Б", L"0.5", L"ab c", L"  "};
    static const UINT keys[] = {VK_LEFT, VK_RIGHT, VK_HOME, VK_END, VK_BACK, VK_DELETE, VK_UP, VK_DOWN};
    switch (random.Next(12)) {
        case 0: case 1: case 2: return Type(texts[random.Next(10)]);
        case 3: case 4: return Key(keys[random.Next(8)], random.Next(2) ? kShift : 0);
        case 5: return Key(random.Next(2) ? VK_LEFT : VK_RIGHT, kControl | (random.Next(2) ? kShift : 0));
        case 6: {
            static const UINT letters[] = {'Z', 'C', 'X', 'V'};
            return Key(letters[random.Next(4)], kControl);
        }
        // Within the line's first 30 pixels: a press on the field's last pixels of a scrolled line is left to
        // the named sequences.
        case 7: return Click(static_cast<int>(random.Next(30)), random.Next(3) == 0 ? kShift : 0);
        case 8: return DoubleClick(static_cast<int>(random.Next(30)));
        case 9: {
            const int a = static_cast<int>(random.Next(8)) - 1, b = static_cast<int>(random.Next(9)) - 1;
            return Message(EM_SETSEL, static_cast<WPARAM>(a), b);
        }
        case 10: return MessageWithText(EM_REPLACESEL, random.Next(2), texts[random.Next(10)]);
        default: return Message(random.Next(2) ? WM_UNDO : EM_EMPTYUNDOBUFFER);
    }
}

// ---------------------------------------------------------------- the run

struct Options {
    int random = 1500;
    std::uint64_t seed = 29;
    bool count = false;
    bool russian = false;
};
Options options;
int exitCode = 0;

HWND HandleOf(toolkit::TEdit* edit) {
    auto* control = dynamic_cast<toolkit::win32::ChildControl*>(&edit->Native());
    return control != nullptr ? control->Handle() : nullptr;
}

// The reference: a window of the same client size with two EDITs at the edits' places, in their font.
void MakeReference(HWND form) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"HalfAdderEditReference";
    RegisterClassW(&windowClass);
    RECT client{};
    GetClientRect(form, &client);
    RECT outer = client;
    AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
    HWND reference = CreateWindowExW(0, windowClass.lpszClassName, L"EDIT reference", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                     500, 50, outer.right - outer.left, outer.bottom - outer.top, nullptr, nullptr,
                                     windowClass.hInstance, nullptr);
    auto twin = [&](HWND ours, int id) {
        RECT place{};
        GetWindowRect(ours, &place);
        MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&place), 2);
        HWND edit = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL,
                                    place.left, place.top, place.right - place.left, place.bottom - place.top,
                                    reference, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), windowClass.hInstance, nullptr);
        SendMessageW(edit, WM_SETFONT, static_cast<WPARAM>(SendMessageW(ours, WM_GETFONT, 0, 0)), TRUE);
        return edit;
    };
    theirEdit1 = twin(ourEdit1, 1);
    theirEdit2 = twin(ourEdit2, 2);
}

bool Listed(const std::string& sequence, const std::string& field, std::vector<bool>& used) {
    for (std::size_t at = 0; at < DeliberateDifferences().size(); ++at) {
        if (sequence == DeliberateDifferences()[at].sequence && field == DeliberateDifferences()[at].field) {
            used[at] = true;
            return true;
        }
    }
    return false;
}

// Plays a sequence on both pairs of edits (Edit1 against its twin; Edit2 too for the named ones).
// Returns whether it differs, and whether any difference is not listed.
struct Outcome {
    bool differs = false;
    bool unlisted = false;
    bool seen = false;  // in what a user sees: the text, selection, caret, first character, Undo, menu
};

bool Seen(const std::string& field) {
    return field == "text" || field == "selection" || field == "caret" || field == "first" || field == "canundo" ||
           field == "menu";
}

Outcome Compare(const Sequence& sequence, HWND ours, HWND theirs, std::vector<bool>& used, bool quiet) {
    if (std::getenv("EDIT_TRACE") != nullptr) {
        std::string steps;
        for (const Step& step : sequence.steps) steps += (steps.empty() ? "" : "; ") + Describe(step);
        std::printf("# %s: %s\n", sequence.name.c_str(), steps.c_str());
        std::fflush(stdout);
    }
    const std::vector<State> a = PlayAll(ours, sequence);
    const std::vector<State> b = PlayAll(theirs, sequence);
    Outcome outcome;
    bool pastEnd = false;  // Wine's EDIT is scrolled past the end of its text
    for (std::size_t at = 0; at < a.size(); ++at) {
        if (b[at].pastEnd) pastEnd = true;
        for (const auto& [field, values] : Differences(a[at], b[at])) {
            outcome.differs = true;
            if (Seen(field)) outcome.seen = true;
            const bool listed = Listed(sequence.name, field, used) || (pastEnd && Listed("*", "scroll-past-end", used));
            if (!listed) outcome.unlisted = true;
            if (!listed || (options.count && !quiet))
                std::printf("  %s step %zu: %s differs%s: %s\n", sequence.name.c_str(), at + 1, field.c_str(),
                            listed ? " (listed)" : "", values.c_str());
        }
    }
    if (outcome.unlisted && !quiet) {
        std::string steps;
        for (const Step& step : sequence.steps) steps += (steps.empty() ? "" : "; ") + Describe(step);
        std::printf("  %s: %s\n", sequence.name.c_str(), steps.c_str());
    }
    return outcome;
}

void RunTests() {
    TForm1* form = Form1;
    ourEdit1 = HandleOf(form->Edit1);
    ourEdit2 = HandleOf(form->Edit2);
    HWND window = GetParent(ourEdit1);
    MakeReference(window);
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, WatchNotes, nullptr, GetCurrentThreadId());
    if (options.russian) SetThreadUILanguage(MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT));

    std::vector<bool> used(DeliberateDifferences().size(), false);
    int named = 0, namedDiffering = 0, namedSeen = 0, unlisted = 0;
    for (const Sequence& sequence : NamedSequences()) {
        if (options.russian && sequence.name.rfind("menu", 0) != 0) continue;
        ++named;
        const Outcome first = Compare(sequence, ourEdit1, theirEdit1, used, false);
        // Edit2 is a pixel wider: its own twin for the sequences that scroll or place.
        Outcome second;
        if (!first.differs) second = Compare(sequence, ourEdit2, theirEdit2, used, false);
        if (first.differs || second.differs) ++namedDiffering;
        if (first.seen || second.seen) ++namedSeen;
        if (first.unlisted || second.unlisted) ++unlisted;
    }
    std::printf("named sequences: %d, differing: %d (in what a user sees: %d), with unlisted differences: %d\n", named,
                namedDiffering, namedSeen, unlisted);

    int randomDiffering = 0, randomSeen = 0;
    if (!options.russian) {
        Random random{options.seed};
        for (int at = 0; at < options.random; ++at) {
            Sequence sequence{"random-" + std::to_string(at), {}};
            const unsigned length = 4 + random.Next(10);
            for (unsigned step = 0; step < length; ++step) sequence.steps.push_back(RandomStep(random));
            const Outcome outcome = Compare(sequence, ourEdit1, theirEdit1, used, randomDiffering >= 20);
            if (outcome.differs) ++randomDiffering;
            if (outcome.seen) ++randomSeen;
            if (outcome.unlisted) ++unlisted;
        }
        std::printf("random sequences: %d (seed %llu), differing: %d (in what a user sees: %d)\n", options.random,
                    static_cast<unsigned long long>(options.seed), randomDiffering, randomSeen);
    }
    bool stale = false;
    for (std::size_t at = 0; at < used.size(); ++at) {
        if (!used[at] && !options.russian) {
            const Deliberate& listed = DeliberateDifferences()[at];
            std::printf("listed difference no longer seen: %s %s\n", listed.sequence, listed.field);
            stale = true;
        }
    }
    UnhookWindowsHookEx(hook);
    if (!options.count && (unlisted > 0 || stale)) exitCode = 1;
    // In Russian, the menus are the system's Russian ones (each compared with EDIT's above).
    if (options.russian) {
        std::printf("menus with Russian items: %d\n", cyrillicMenus);
        if (cyrillicMenus == 0) exitCode = 1;
    }
    std::printf("%s\n", exitCode == 0 ? "PASS" : "FAIL");
    std::fflush(stdout);
    PostMessageW(window, WM_CLOSE, 0, 0);
}

void CALLBACK Start(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    RunTests();
}

}  // namespace

int main(int argc, char** argv) {
    for (int at = 1; at < argc; ++at) {
        const std::string argument = argv[at];
        if (argument == "--random" && at + 1 < argc) options.random = std::atoi(argv[++at]);
        else if (argument == "--seed" && at + 1 < argc) options.seed = std::strtoull(argv[++at], nullptr, 10);
        else if (argument == "--count") options.count = true;
        else if (argument == "--russian") options.russian = true;
        else {
            std::printf("usage: edit_differential_test.exe [--random N] [--seed S] [--count] [--russian]\n");
            return 2;
        }
    }
    Application->Initialize();
    Application->CreateForm(Form1);
    SetTimer(nullptr, 0, 0, Start);
    Application->Run();
    return exitCode;
}
