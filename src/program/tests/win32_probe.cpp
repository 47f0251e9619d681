// A console probe for the end-to-end tests of a Win32 program under Wine:
// it describes the visible top-level windows of one process (or with one
// title) as the system sees them from outside, one JSON object per line.
//
//   win32_probe.exe --title TEXT | --exe NAME.exe | --pid N | --all
//
// Each line: the window's handle, process id and image name, title, class,
// window and client rectangles (screen coordinates, [left, top, right,
// bottom]), the owner's handle and title, whether it is the foreground
// window, the style bits WS_MINIMIZEBOX, WS_MAXIMIZEBOX and WS_THICKFRAME,
// the handle of the window that has the keyboard focus in its thread, and
// every descendant window with its parent, class, control id, text,
// rectangle and state. Texts are UTF-8. The exit code is 0 when at least
// one window matched, 1 when none did, 2 for a usage error.
#include <windows.h>
#include <shellapi.h>

#include <fcntl.h>
#include <io.h>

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

// The text through WM_GETTEXT, which the system carries across processes
// (GetWindowText would give another process's controls' creation text).
std::wstring TextOf(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length)) return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, 2000, &copied)) {
        return {};
    }
    text.resize(copied);
    return text;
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
        case Filter::By::Title: return TextOf(window) == filter.text;
        case Filter::By::Exe: return _wcsicmp(image.c_str(), filter.text.c_str()) == 0;
        case Filter::By::Pid: return process == filter.pid;
    }
    return false;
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
                       ", \"exe\": " + Quoted(Utf8(image)) + ", \"title\": " + Quoted(Utf8(TextOf(window))) +
                       ", \"class\": " + Quoted(Utf8(ClassOf(window))) + ", \"window\": " + Rect(bounds) +
                       ", \"client\": " + Rect(client) + ", \"owner\": " + Handle(owner) +
                       ", \"owner_title\": " + (owner != nullptr ? Quoted(Utf8(TextOf(owner))) : "null") +
                       ", \"foreground\": " + Bool(GetForegroundWindow() == window) +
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
                ", \"focused\": " + Bool(child == focus) + "}";
    }
    line += "]}\n";
    std::fwrite(line.data(), 1, line.size(), stdout);
}

int Usage() {
    std::fputs("usage: win32_probe.exe --title TEXT | --exe NAME.exe | --pid N | --all\n", stderr);
    return 2;
}

}  // namespace

int main() {
    _setmode(_fileno(stdout), _O_BINARY);  // JSON lines end in \n alone
    // The wide command line: main's argv is in the ANSI code page, which
    // cannot hold a Cyrillic title.
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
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
    LocalFree(argv);
    int found = 0;
    for (const HWND window : Collect(nullptr)) {
        if (!IsWindowVisible(window)) continue;
        DWORD process = 0;
        const DWORD thread = GetWindowThreadProcessId(window, &process);
        const std::wstring image = ImageNameOf(process);
        if (!Matches(filter, window, process, image)) continue;
        Describe(window, process, thread, image);
        ++found;
    }
    std::fflush(stdout);
    return found > 0 ? 0 : 1;
}
