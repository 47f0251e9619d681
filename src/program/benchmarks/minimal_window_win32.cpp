// The smallest comparable Win32 program: one window with the thirteen
// controls of the half adder's window (two edits, ten labels, one button) at
// their places, laid out by hand in the message font, the labels as wide
// and high as their texts, Tab between the edits and the button. Built
// three times: with the manifest beside it, which selects version 6 of the
// common controls as project1's does; without one; and with the manifest,
// the application icon in the window's class and a hidden owner window of
// no size made first and shown after the window (YARDSTICK_OWNED), as
// project1's taskbar entry is. The yardsticks for the start-up time and
// memory of the Win32 project1 (scripts/measure_windows.py), as
// minimal_window.cpp is for the Qt one.
#include <windows.h>
#include <commctrl.h>

namespace {

HFONT messageFont = nullptr;

struct Control {
    const wchar_t* className;
    const wchar_t* text;
    DWORD style;
    int left, top, width, height;  // the labels' size comes from their text
};

constexpr DWORD kEdit = WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kLabel = SS_LEFT;

// The window's controls in the order of its description.
constexpr Control kControls[] = {
    {L"EDIT", L"", kEdit, 31, 27, 41, 21},
    {L"EDIT", L"", kEdit, 31, 71, 42, 21},
    {L"STATIC", L"\u0418          ", kLabel, 85, 14, 0, 0},
    {L"STATIC", L"\u0418\u041b\u0418     ", kLabel, 85, 72, 0, 0},
    {L"STATIC", L"Label3", kLabel, 133, 22, 0, 0},
    {L"STATIC", L"Label4", kLabel, 133, 72, 0, 0},
    {L"STATIC", L"\u041d\u0415      ", kLabel, 186, 42, 0, 0},
    {L"STATIC", L"Label6", kLabel, 240, 41, 0, 0},
    {L"STATIC", L"\u0418        ", kLabel, 293, 64, 0, 0},
    {L"STATIC", L"Label8", kLabel, 344, 64, 0, 0},
    {L"BUTTON", L"\u0421\u0443\u043c\u043c\u0430 \u0438 \u043f\u0435\u0440\u0435\u043d\u043e\u0441",
     WS_TABSTOP | BS_PUSHBUTTON, 76, 117, 164, 36},
    {L"STATIC", L"\u043f\u0435\u0440\u0435\u043d\u043e\u0441", kLabel, 130, 0, 0, 0},
    {L"STATIC", L"\u0441\u0443\u043c\u043c\u0430", kLabel, 343, 40, 0, 0},
};

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    messageFont = CreateFontIndirectW(&metrics.lfMessageFont);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"MinimalWindow";
    HWND owner = nullptr;
#ifdef YARDSTICK_OWNED
    const auto icon = [instance](int metric) {
        const int size = GetSystemMetrics(metric);
        return static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    };
    WNDCLASSEXW ownerClass = windowClass;
    ownerClass.lpfnWndProc = DefWindowProcW;
    ownerClass.lpszClassName = L"MinimalOwner";
    RegisterClassExW(&ownerClass);
    owner = CreateWindowExW(0, L"MinimalOwner", L"minimal_window_win32_owned",
                            WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS,
                            GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr, nullptr,
                            instance, nullptr);
    windowClass.hIcon = icon(SM_CXICON);
    windowClass.hIconSm = icon(SM_CXSMICON);
#endif
    RegisterClassExW(&windowClass);

    // The client area at (234, 157), 405 x 180, as in the Qt yardstick.
    constexpr DWORD style = WS_OVERLAPPEDWINDOW;
    RECT frame{234, 157, 234 + 405, 157 + 180};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    const HWND window = CreateWindowExW(0, L"MinimalWindow", L"Minimal", style, frame.left, frame.top,
                                        frame.right - frame.left, frame.bottom - frame.top, owner, nullptr,
                                        instance, nullptr);
    const HDC dc = GetDC(window);
    const HGDIOBJ previous = SelectObject(dc, messageFont);
    HWND first = nullptr;
    int id = 1;
    for (const Control& control : kControls) {
        int width = control.width;
        int height = control.height;
        if (width == 0) {
            SIZE text{};
            GetTextExtentPoint32W(dc, control.text, lstrlenW(control.text), &text);
            width = text.cx;
            height = text.cy;
        }
        const HWND child = CreateWindowExW(0, control.className, control.text, WS_CHILD | WS_VISIBLE | control.style,
                                           control.left, control.top, width, height, window,
                                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)), nullptr, nullptr);
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(messageFont), FALSE);
        if (first == nullptr) first = child;
    }
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    ShowWindow(window, show);
    SetFocus(first);
    if (owner != nullptr) {
        SendMessageW(owner, WM_SETICON, ICON_BIG, static_cast<LPARAM>(GetClassLongPtrW(window, GCLP_HICON)));
        SendMessageW(owner, WM_SETICON, ICON_SMALL, static_cast<LPARAM>(GetClassLongPtrW(window, GCLP_HICONSM)));
        ShowWindow(owner, SW_SHOWNOACTIVATE);
    }

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DeleteObject(messageFont);
    return static_cast<int>(message.wParam);
}
