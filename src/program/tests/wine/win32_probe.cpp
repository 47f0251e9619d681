// A console probe for the end-to-end tests of a Win32 program under Wine:
// it describes the visible top-level windows of one process (or with one
// title) as the system sees them from outside, one JSON object per line.
//
//   win32_probe.exe [--ink] [--accessible | --events SECONDS] --title TEXT | --exe NAME.exe | --pid N | --all
//   win32_probe.exe --do restore | minimize | switch HWND
//   win32_probe.exe --message-font POINTS
//
// Each line: the window's handle, process id and image name, title, class,
// window and client rectangles (screen coordinates, [left, top, right,
// bottom]), the owner's handle and title, whether it is the foreground
// window, the active window of its thread ("active") and whether it is
// minimized ("iconic"), the style bits WS_MINIMIZEBOX, WS_MAXIMIZEBOX and WS_THICKFRAME,
// the handle of the window that has the keyboard focus in its thread, and
// every descendant window with its parent, class, control id, text,
// rectangle and state (visible, enabled, WS_TABSTOP, WS_HSCROLL, focused), and for a multi-line
// edit or the layer's text view the number of rows and the last four, the
// first visible row and where rows stand in the client area (Rows). Texts are UTF-8. The exit code is 0 when at least
// one window matched, 1 when none did, 2 for a usage error.
//
// --ink: each child whose text is short also tells how that text looks
// drawn as one line in the message font at the system's DPI, the font the
// program's controls use on the one screen here ("drawn": its advance, the line's
// height and the boxes of its ink and of its dark pixels around the pen's start), a yardstick for
// what the control shows of it.
//
// --accessible: what a screen reader gets instead, through oleacc: for each
// window, its client object and that of every descendant window (the
// object AccessibleObjectFromWindow gives for OBJID_CLIENT), each with its
// role (number and text), name, description, value and state bits, and how
// many children its client object has (accChildCount), and whether Dynamic
// Annotation works in this system at all ("annotations": Wine 8 has the
// service, but its SetHwndPropStr answers E_NOTIMPL).
//
// --events SECONDS: listens for that long to EVENT_OBJECT_NAMECHANGE and
// EVENT_OBJECT_LIVEREGIONCHANGED (its "event" says which) from
// the processes of the matching windows (an out-of-context WinEvent hook),
// after a first line {"ready": true}; one line per event with the window,
// its class and text, the object and child ids and the name that the
// event's object then has.
//
// --dpi-changed DPI LEFT TOP RIGHT BOTTOM: sends each matching window
// WM_DPICHANGED, as the system does when a window moves to a monitor of
// that DPI, with that suggested window rectangle; prints one line for each
// window with the message's result. The rectangle is written into the
// program's memory: the message's lParam points to it, and the system does
// not carry it across processes.
//
// --message-font POINTS: sets the system's text size as the Control Panel
// does: the message font and its siblings (status, menu, caption, small
// caption, icon) at that size in points, written to the user's settings
// and announced to every window (WM_SETTINGCHANGE); prints {"set": true}
// or false.
//
// --do: does to the window (HWND as the probe reports it) what another
// program does to it, and reports {"done": ACTION, "result": ...}:
// restore is the taskbar's click on a minimized entry (WM_SYSCOMMAND with
// SC_RESTORE, then SetForegroundWindow), minimize the window menu's
// Minimize (WM_SYSCOMMAND with SC_MINIMIZE), switch SwitchToThisWindow as a
// task switcher calls it.
#include <windows.h>
#include <oleacc.h>
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& text) {
    if (text.empty()) return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string Handle(HWND window) {
    if (window == nullptr) return "null";
    char text[32];
    std::snprintf(text, sizeof text, "\"0x%llx\"", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)));
    return text;
}

std::string Rect(const RECT& r) {
    char text[64];
    std::snprintf(text, sizeof text, "[%ld, %ld, %ld, %ld]", r.left, r.top, r.right, r.bottom);
    return text;
}

const char* Bool(bool value) { return value ? "true" : "false"; }

// A control's text through WM_GETTEXT, which the system carries across
// processes (GetWindowText would give another process's controls' creation
// text). The program must answer within the timeout.
std::wstring TextOf(HWND window) {
    constexpr UINT kTimeout = 10000;
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kTimeout, &length)) return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, kTimeout, &copied)) {
        return {};
    }
    text.resize(copied);
    return text;
}

// A top-level window's title as the system keeps it (what the taskbar and
// the frame show), read without a message: a program that is busy for a
// moment still has its title, so a probe never misses its window.
std::wstring TitleOf(HWND window) {
    wchar_t title[1024];
    const int length = InternalGetWindowText(window, title, 1024);
    return std::wstring(title, static_cast<std::size_t>(length > 0 ? length : 0));
}

std::wstring ClassOf(HWND window) {
    wchar_t name[256];
    const int length = GetClassNameW(window, name, 256);
    return std::wstring(name, static_cast<std::size_t>(length > 0 ? length : 0));
}

std::wstring ImageNameOf(DWORD process) {
    std::wstring name;
    if (HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process)) {
        wchar_t path[MAX_PATH];
        DWORD size = MAX_PATH;
        if (QueryFullProcessImageNameW(handle, 0, path, &size)) {
            name.assign(path, size);
            const std::size_t slash = name.find_last_of(L"\\/");
            if (slash != std::wstring::npos) name.erase(0, slash + 1);
        }
        CloseHandle(handle);
    }
    return name;
}

struct Filter {
    enum class By { All, Title, Exe, Pid } by = By::All;
    std::wstring text;
    DWORD pid = 0;
};

std::vector<HWND> Collect(HWND parent) {
    std::vector<HWND> windows;
    const auto add = [](HWND window, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
    };
    if (parent == nullptr) {
        EnumWindows(add, reinterpret_cast<LPARAM>(&windows));
    } else {
        EnumChildWindows(parent, add, reinterpret_cast<LPARAM>(&windows));
    }
    return windows;
}

bool Matches(const Filter& filter, HWND window, DWORD process, const std::wstring& image) {
    switch (filter.by) {
        case Filter::By::All: return true;
        case Filter::By::Title: return TitleOf(window) == filter.text;
        case Filter::By::Exe: return _wcsicmp(image.c_str(), filter.text.c_str()) == 0;
        case Filter::By::Pid: return process == filter.pid;
    }
    return false;
}

// For a multi-line edit or the layer's text view: how many rows its text
// stands on and the last rows as [first character, length] (the messages of
// an edit: EM_GETLINECOUNT, EM_LINEINDEX, EM_LINELENGTH); nothing for others.
std::string Rows(HWND window) {
    const std::wstring name = ClassOf(window);
    const bool multiline = _wcsicmp(name.c_str(), L"Edit") == 0 && (GetWindowLongPtrW(window, GWL_STYLE) & ES_MULTILINE) != 0;
    if (!multiline && name != L"HalfAdder.TextView") return {};
    const auto ask = [window](UINT message, WPARAM wParam) {
        DWORD_PTR result = 0;
        SendMessageTimeoutW(window, message, wParam, 0, SMTO_ABORTIFHUNG, 2000, &result);
        return static_cast<long long>(static_cast<LONG_PTR>(result));
    };
    const long long count = ask(EM_GETLINECOUNT, 0);
    std::string rows = ", \"row_count\": " + std::to_string(count) + ", \"last_rows\": [";
    for (long long row = std::max(0LL, count - 4); row < count; ++row) {
        const long long start = ask(EM_LINEINDEX, static_cast<WPARAM>(row));
        rows += (row > std::max(0LL, count - 4) ? ", [" : "[") + std::to_string(start) + ", " +
                std::to_string(ask(EM_LINELENGTH, static_cast<WPARAM>(start))) + "]";
    }
    // The first visible row, and the top of that row, of the next one and of
    // the last row in the client area (EM_POSFROMCHAR of its first
    // character: the y coordinate in the high word, signed).
    const long long first = ask(EM_GETFIRSTVISIBLELINE, 0);
    const auto top = [&](long long row) {
        const long long start = ask(EM_LINEINDEX, static_cast<WPARAM>(row));
        return std::to_string(static_cast<short>(HIWORD(static_cast<DWORD>(ask(EM_POSFROMCHAR, static_cast<WPARAM>(start))))));
    };
    RECT client{};
    GetClientRect(window, &client);
    rows += "], \"first_visible_row\": " + std::to_string(first) + ", \"row_tops\": [" + top(first) + ", " +
            top(std::min(first + 1, count - 1)) + ", " + top(count - 1) + "], \"client_height\": " +
            std::to_string(client.bottom);
    return rows;
}

// Set by --ink: each child's text drawn in its font, and where its ink lies.
bool reportInk = false;

// With --ink, for a child whose text is short (a label's caption, an edit's
// few characters): the text drawn as one line (DrawTextW, single line, from
// the left) in the message font at the system's DPI with its pen at
// (0, 0), and what that shows: its advance, the font's line height, the
// box around its ink ([left, top, right, bottom], null for none) and the
// box around its dark pixels (darker than half: without the lighter edges
// of smoothed letters), as a yardstick for what the control shows of it.
std::string Ink(HWND child) {
    if (!reportInk) return {};
    const std::wstring text = TextOf(child);
    if (text.empty() || text.size() > 64) return {};
    // The font a control of the program has is the system's message font
    // at its window's DPI, on the one screen here the system's DPI; its
    // handle means nothing in this process, so the font is made here from
    // the same settings.
    HDC screen = GetDC(nullptr);
    NONCLIENTMETRICSW metricsForDpi{};
    metricsForDpi.cbSize = sizeof metricsForDpi;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metricsForDpi, &metricsForDpi, 0);
    const HFONT font = CreateFontIndirectW(&metricsForDpi.lfMessageFont);
    if (font == nullptr) {
        ReleaseDC(nullptr, screen);
        return {};
    }
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    const HGDIOBJ oldFont = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SIZE advance{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &advance);
    const int pad = 2 * metrics.tmHeight;
    const int width = advance.cx + 2 * pad;
    const int height = metrics.tmHeight + 2 * pad;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::string ink = "null";
    std::string dark = "null";
    if (bitmap != nullptr && bits != nullptr) {
        const HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
        RECT all{0, 0, width, height};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(0, 0, 0));
        RECT place{pad, pad, pad + advance.cx, pad + metrics.tmHeight};
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &place, DT_SINGLELINE | DT_NOPREFIX | DT_LEFT | DT_TOP | DT_NOCLIP);
        GdiFlush();
        const auto* pixels = static_cast<const DWORD*>(bits);
        // Every pixel the text touches, and those darker than half (as a
        // test finds dark text in a picture, where smoothed edges are light).
        for (const bool darkOnly : {false, true}) {
            int left = width, top = height, right = -1, bottom = -1;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const DWORD pixel = pixels[y * width + x] & 0xFFFFFF;
                    const DWORD sum = (pixel & 0xFF) + ((pixel >> 8) & 0xFF) + ((pixel >> 16) & 0xFF);
                    if (darkOnly ? sum >= 384 : pixel == 0xFFFFFF) continue;
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            }
            const std::string box = right >= 0 ? Rect(RECT{left - pad, top - pad, right + 1 - pad, bottom + 1 - pad}) : "null";
            (darkOnly ? dark : ink) = box;
        }
        SelectObject(dc, oldBitmap);
    }
    if (bitmap != nullptr) DeleteObject(bitmap);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    DeleteDC(dc);
    return ", \"drawn\": {\"advance\": " + std::to_string(advance.cx) + ", \"line\": " +
           std::to_string(metrics.tmHeight) + ", \"ink\": " + ink + ", \"dark\": " + dark + "}";
}

void Describe(HWND window, DWORD process, DWORD thread, const std::wstring& image) {
    RECT bounds{}, client{};
    GetWindowRect(window, &bounds);
    GetClientRect(window, &client);
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&client), 2);
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    const HWND owner = GetWindow(window, GW_OWNER);
    GUITHREADINFO gui{};
    gui.cbSize = sizeof gui;
    const HWND focus = GetGUIThreadInfo(thread, &gui) ? gui.hwndFocus : nullptr;

    std::string line = "{\"hwnd\": " + Handle(window) + ", \"pid\": " + std::to_string(process) +
                       ", \"exe\": " + Quoted(Utf8(image)) + ", \"title\": " + Quoted(Utf8(TitleOf(window))) +
                       ", \"class\": " + Quoted(Utf8(ClassOf(window))) + ", \"window\": " + Rect(bounds) +
                       ", \"client\": " + Rect(client) + ", \"owner\": " + Handle(owner) +
                       ", \"owner_title\": " + (owner != nullptr ? Quoted(Utf8(TitleOf(owner))) : "null") +
                       ", \"foreground\": " + Bool(GetForegroundWindow() == window) +
                       ", \"active\": " + Bool(gui.hwndActive == window) + ", \"iconic\": " + Bool(IsIconic(window) != FALSE) +
                       ", \"enabled\": " + Bool(IsWindowEnabled(window) != FALSE) +
                       ", \"minimize_box\": " + Bool((style & WS_MINIMIZEBOX) != 0) +
                       ", \"maximize_box\": " + Bool((style & WS_MAXIMIZEBOX) != 0) +
                       ", \"thick_frame\": " + Bool((style & WS_THICKFRAME) != 0) + ", \"focus\": " + Handle(focus) +
                       ", \"children\": [";
    bool first = true;
    for (const HWND child : Collect(window)) {
        RECT r{};
        GetWindowRect(child, &r);
        line += first ? "" : ", ";
        first = false;
        line += "{\"hwnd\": " + Handle(child) + ", \"parent\": " + Handle(GetParent(child)) +
                ", \"class\": " + Quoted(Utf8(ClassOf(child))) +
                ", \"id\": " + std::to_string(GetDlgCtrlID(child)) + ", \"text\": " + Quoted(Utf8(TextOf(child))) +
                ", \"rect\": " + Rect(r) + ", \"visible\": " + Bool(IsWindowVisible(child) != FALSE) +
                ", \"enabled\": " + Bool(IsWindowEnabled(child) != FALSE) +
                ", \"tab_stop\": " + Bool((GetWindowLongPtrW(child, GWL_STYLE) & WS_TABSTOP) != 0) +
                ", \"h_scroll\": " + Bool((GetWindowLongPtrW(child, GWL_STYLE) & WS_HSCROLL) != 0) +
                ", \"focused\": " + Bool(child == focus) + Rows(child) + Ink(child) + "}";
    }
    line += "]}\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
}

std::string Text(BSTR text) {
    if (text == nullptr) return "null";
    return Quoted(Utf8(std::wstring(text, SysStringLen(text))));
}

// Role, name, description, value and state of one child (or the object itself) of an accessible object.
std::string AccessibleFields(IAccessible* object, long child) {
    VARIANT id{};
    id.vt = VT_I4;
    id.lVal = child;
    VARIANT role{};
    std::string roleNumber = "null", roleText = "null";
    if (SUCCEEDED(object->get_accRole(id, &role)) && role.vt == VT_I4) {
        roleNumber = std::to_string(role.lVal);
        wchar_t text[128] = {};
        const UINT length = GetRoleTextW(static_cast<DWORD>(role.lVal), text, 128);
        roleText = Quoted(Utf8(std::wstring(text, length)));
    }
    VariantClear(&role);
    BSTR name = nullptr, description = nullptr, value = nullptr;
    if (FAILED(object->get_accName(id, &name))) name = nullptr;
    if (FAILED(object->get_accDescription(id, &description))) description = nullptr;
    if (FAILED(object->get_accValue(id, &value))) value = nullptr;
    VARIANT state{};
    std::string stateBits = "null";
    if (SUCCEEDED(object->get_accState(id, &state)) && state.vt == VT_I4) stateBits = std::to_string(state.lVal);
    VariantClear(&state);
    std::string fields = "\"role\": " + roleNumber + ", \"role_text\": " + roleText + ", \"name\": " + Text(name) +
                         ", \"description\": " + Text(description) + ", \"value\": " + Text(value) +
                         ", \"state\": " + stateBits;
    SysFreeString(name);
    SysFreeString(description);
    SysFreeString(value);
    return fields;
}

std::string ClientObject(HWND window) {
    IAccessible* object = nullptr;
    const HRESULT got = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                   reinterpret_cast<void**>(&object));
    if (FAILED(got) || object == nullptr) {
        char error[48];
        std::snprintf(error, sizeof error, "{\"error\": \"0x%08lx\"}", static_cast<unsigned long>(got));
        return error;
    }
    std::string fields = "{" + AccessibleFields(object, CHILDID_SELF);
    long count = 0;
    fields += ", \"child_count\": " + (SUCCEEDED(object->get_accChildCount(&count)) ? std::to_string(count) : "null");
    object->Release();
    return fields + "}";
}

// Whether Dynamic Annotation works here: a window of the probe's own,
// annotated with a name, then asked for it.
bool AnnotationsWork() {
    bool works = false;
    void* services = nullptr;
    if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices, &services))) {
        return false;
    }
    auto* annotations = static_cast<IAccPropServices*>(services);
    const HWND window = CreateWindowExW(0, L"STATIC", L"plain", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    if (SUCCEEDED(annotations->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_NAME,
                                              L"annotated"))) {
        IAccessible* object = nullptr;
        if (SUCCEEDED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_IAccessible,
                                                 reinterpret_cast<void**>(&object)))) {
            VARIANT self{};
            self.vt = VT_I4;
            BSTR name = nullptr;
            works = SUCCEEDED(object->get_accName(self, &name)) && name != nullptr && std::wcscmp(name, L"annotated") == 0;
            SysFreeString(name);
            object->Release();
        }
        annotations->ClearHwndProps(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &PROPID_ACC_NAME, 1);
    }
    DestroyWindow(window);
    annotations->Release();
    return works;
}

void DescribeAccessible(HWND window, bool annotations) {
    std::string line = "{\"hwnd\": " + Handle(window) + ", \"annotations\": " + Bool(annotations) + ", \"title\": " + Quoted(Utf8(TitleOf(window))) +
                       ", \"class\": " + Quoted(Utf8(ClassOf(window))) + ", \"client\": " + ClientObject(window) +
                       ", \"children\": [";
    bool first = true;
    for (const HWND child : Collect(window)) {
        line += first ? "" : ", ";
        first = false;
        line += "{\"hwnd\": " + Handle(child) + ", \"class\": " + Quoted(Utf8(ClassOf(child))) +
                ", \"text\": " + Quoted(Utf8(TextOf(child))) + ", \"client\": " + ClientObject(child) + "}";
    }
    line += "]}\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
}

// EVENT_OBJECT_LIVEREGIONCHANGED (Windows 8 and later; the headers give it
// only to programs that require those).
constexpr DWORD kLiveRegionChanged = 0x8019;

std::vector<DWORD> listened;
std::vector<std::string> heard;  // in the order the events arrived

// Takes its place in `heard` on arrival: the queries below send messages to
// the program, and while one waits, the next event is delivered in it.
void CALLBACK NameChanged(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (std::find(listened.begin(), listened.end(), process) == listened.end()) return;
    const std::size_t place = heard.size();
    heard.emplace_back();
    std::string name = "null";
    IAccessible* accessible = nullptr;
    VARIANT id{};
    if (SUCCEEDED(AccessibleObjectFromEvent(window, static_cast<DWORD>(object), static_cast<DWORD>(child), &accessible,
                                            &id)) &&
        accessible != nullptr) {
        BSTR text = nullptr;
        if (SUCCEEDED(accessible->get_accName(id, &text))) name = Text(text);
        SysFreeString(text);
        accessible->Release();
    }
    VariantClear(&id);
    const char* kind = event == kLiveRegionChanged ? "liveregionchanged" : "namechange";
    heard[place] = "{\"event\": \"" + std::string(kind) + "\", \"hwnd\": " + Handle(window) + ", \"class\": " +
                   Quoted(Utf8(ClassOf(window))) + ", \"text\": " + Quoted(Utf8(TextOf(window))) +
                   ", \"object\": " + std::to_string(object) + ", \"child\": " + std::to_string(child) +
                   ", \"name\": " + name + "}\n";
}

// Listens to the name changes of the processes for `seconds`, then prints
// them. The hook takes every process (under Wine a hook for one other
// process is told of nothing) and the callback keeps the listened ones.
void Listen(const std::vector<DWORD>& processes, double seconds) {
    listened = processes;
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_NAMECHANGE, nullptr, NameChanged,
                                               0, 0, WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
    const HWINEVENTHOOK live = SetWinEventHook(kLiveRegionChanged, kLiveRegionChanged, nullptr, NameChanged, 0, 0,
                                               WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
    std::fputs(hook == nullptr ? "{\"ready\": false}\n" : "{\"ready\": true}\n", stdout);
    std::fflush(stdout);
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(seconds * 1000);
    for (ULONGLONG now = GetTickCount64(); now < end; now = GetTickCount64()) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now), QS_ALLINPUT);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    }
    if (hook != nullptr) UnhookWinEvent(hook);
    if (live != nullptr) UnhookWinEvent(live);
    for (const std::string& line : heard) std::fwrite(line.data(), 1, line.size(), stdout);
}

// WM_DPICHANGED to the window with the suggested rectangle, in the memory
// of the window's process.
void SendDpiChanged(HWND window, DWORD process, UINT dpi, const RECT& suggested) {
    LRESULT sent = 0;
    DWORD_PTR result = 0;
    if (HANDLE target = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, process)) {
        if (void* rect = VirtualAllocEx(target, nullptr, sizeof suggested, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {
            if (WriteProcessMemory(target, rect, &suggested, sizeof suggested, nullptr)) {
                sent = SendMessageTimeoutW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(rect),
                                           SMTO_ABORTIFHUNG, 10000, &result);
            }
            VirtualFreeEx(target, rect, 0, MEM_RELEASE);
        }
        CloseHandle(target);
    }
    const std::string line = "{\"hwnd\": " + Handle(window) + ", \"sent\": " + Bool(sent != 0) +
                             ", \"result\": " + std::to_string(static_cast<long long>(result)) + "}\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
}

// The --do actions; 2 for an unknown one or a handle that is no window.
int Do(const std::wstring& action, HWND window) {
    if (!IsWindow(window)) {
        std::fputs("win32_probe: --do: no such window\n", stderr);
        return 1;
    }
    std::string result;
    if (action == L"restore") {
        DWORD_PTR answer = 0;
        const bool sent = SendMessageTimeoutW(window, WM_SYSCOMMAND, SC_RESTORE, 0, SMTO_ABORTIFHUNG, 10000, &answer) != 0;
        result = std::string("{\"sent\": ") + Bool(sent) + ", \"foreground\": " + Bool(SetForegroundWindow(window) != FALSE) + "}";
    } else if (action == L"minimize") {
        result = Bool(PostMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0) != FALSE);
    } else if (action == L"switch") {
        SwitchToThisWindow(window, TRUE);
        result = "null";
    } else {
        return 2;
    }
    const std::string line = "{\"done\": " + Quoted(Utf8(action)) + ", \"hwnd\": " + Handle(window) +
                             ", \"result\": " + result + "}\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    return 0;
}

// The --message-font setting; 0 when it was set and announced.
int SetMessageFont(const wchar_t* points) {
    const long size = std::wcstol(points, nullptr, 10);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    bool set = size > 0 && size < 200 && SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    if (set) {
        HDC screen = GetDC(nullptr);
        const int height = -MulDiv(static_cast<int>(size), GetDeviceCaps(screen, LOGPIXELSY), 72);
        ReleaseDC(nullptr, screen);
        for (LOGFONTW* font : {&metrics.lfMessageFont, &metrics.lfStatusFont, &metrics.lfMenuFont,
                               &metrics.lfCaptionFont, &metrics.lfSmCaptionFont}) {
            font->lfHeight = height;
        }
        set = SystemParametersInfoW(SPI_SETNONCLIENTMETRICS, sizeof metrics, &metrics,
                                    SPIF_UPDATEINIFILE | SPIF_SENDCHANGE) != FALSE;
        LOGFONTW icon{};
        if (set && SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof icon, &icon, 0)) {
            icon.lfHeight = height;
            SystemParametersInfoW(SPI_SETICONTITLELOGFONT, sizeof icon, &icon, SPIF_UPDATEINIFILE | SPIF_SENDCHANGE);
        }
    }
    const std::string line = std::string("{\"set\": ") + Bool(set) + "}\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
    return set ? 0 : 1;
}

int Usage() {
    std::fputs("usage: win32_probe.exe [--ink] [--accessible | --events SECONDS | --dpi-changed DPI LEFT TOP RIGHT BOTTOM]\n"
               "                       --title TEXT | --exe NAME.exe | --pid N | --all\n"
               "       win32_probe.exe --do restore | minimize | switch HWND\n"
               "       win32_probe.exe --message-font POINTS\n",
               stderr);
    return 2;
}

}  // namespace

int main() {
    _setmode(_fileno(stdout), _O_BINARY);  // JSON lines end in \n alone
    // The wide command line: main's argv is in the ANSI code page, which
    // cannot hold a Cyrillic title.
    int argc = 0;
    wchar_t** const arguments = CommandLineToArgvW(GetCommandLineW(), &argc);
    wchar_t** argv = arguments;
    if (argc == 4 && std::wcscmp(argv[1], L"--do") == 0) {
        const std::wstring action = argv[2];
        const auto window = reinterpret_cast<HWND>(static_cast<UINT_PTR>(std::wcstoull(argv[3], nullptr, 16)));
        LocalFree(arguments);
        const int code = Do(action, window);
        std::fflush(stdout);
        return code == 2 ? Usage() : code;
    }
    if (argc == 3 && std::wcscmp(argv[1], L"--message-font") == 0) {
        const std::wstring points = argv[2];
        LocalFree(arguments);
        return SetMessageFont(points.c_str());
    }
    if (argc >= 2 && std::wcscmp(argv[1], L"--ink") == 0) {
        reportInk = true;
        ++argv;
        --argc;
    }
    enum class Mode { Windows, Accessible, Events, DpiChanged } mode = Mode::Windows;
    double seconds = 0;
    UINT dpi = 0;
    RECT suggested{};
    if (argc >= 2 && std::wcscmp(argv[1], L"--accessible") == 0) {
        mode = Mode::Accessible;
        ++argv;
        --argc;
    } else if (argc >= 3 && std::wcscmp(argv[1], L"--events") == 0) {
        mode = Mode::Events;
        seconds = std::wcstod(argv[2], nullptr);
        argv += 2;
        argc -= 2;
    } else if (argc >= 7 && std::wcscmp(argv[1], L"--dpi-changed") == 0) {
        mode = Mode::DpiChanged;
        dpi = static_cast<UINT>(std::wcstoul(argv[2], nullptr, 10));
        suggested = {std::wcstol(argv[3], nullptr, 10), std::wcstol(argv[4], nullptr, 10),
                     std::wcstol(argv[5], nullptr, 10), std::wcstol(argv[6], nullptr, 10)};
        argv += 6;
        argc -= 6;
    }
    Filter filter;
    if (argc == 2 && std::wcscmp(argv[1], L"--all") == 0) {
        filter.by = Filter::By::All;
    } else if (argc == 3 && std::wcscmp(argv[1], L"--title") == 0) {
        filter.by = Filter::By::Title;
        filter.text = argv[2];
    } else if (argc == 3 && std::wcscmp(argv[1], L"--exe") == 0) {
        filter.by = Filter::By::Exe;
        filter.text = argv[2];
    } else if (argc == 3 && std::wcscmp(argv[1], L"--pid") == 0) {
        filter.by = Filter::By::Pid;
        filter.pid = static_cast<DWORD>(std::wcstoul(argv[2], nullptr, 10));
    } else {
        return Usage();
    }
    LocalFree(arguments);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::vector<DWORD> processes;
    const bool annotations = mode == Mode::Accessible && AnnotationsWork();
    int found = 0;
    for (const HWND window : Collect(nullptr)) {
        if (!IsWindowVisible(window)) continue;
        DWORD process = 0;
        const DWORD thread = GetWindowThreadProcessId(window, &process);
        const std::wstring image = ImageNameOf(process);
        if (!Matches(filter, window, process, image)) continue;
        if (mode == Mode::Windows) Describe(window, process, thread, image);
        if (mode == Mode::Accessible) DescribeAccessible(window, annotations);
        if (mode == Mode::DpiChanged) SendDpiChanged(window, process, dpi, suggested);
        if (std::find(processes.begin(), processes.end(), process) == processes.end()) processes.push_back(process);
        ++found;
    }
    if (mode == Mode::Events && found > 0) Listen(processes, seconds);
    std::fflush(stdout);
    CoUninitialize();
    return found > 0 ? 0 : 1;
}
