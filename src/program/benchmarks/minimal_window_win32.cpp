// The smallest comparable Win32 program: one window with an edit, a label
// and a button, laid out by hand in the message font, with version 6 of the
// common controls (the manifest beside it) and Tab between the controls.
// The yardstick for the start-up time and memory of the Win32 project1
// (scripts/measure_windows.py), as minimal_window.cpp is for the Qt one.
#include <windows.h>
#include <commctrl.h>

namespace {

HFONT messageFont = nullptr;

HWND Control(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style, RECT r, int id) {
    const HWND control = CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                                         r.right - r.left, r.bottom - r.top, parent,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(messageFont), FALSE);
    return control;
}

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
    RegisterClassExW(&windowClass);

    // The client area at (234, 157), 405 x 180, as in the Qt yardstick.
    constexpr DWORD style = WS_OVERLAPPEDWINDOW;
    RECT frame{234, 157, 234 + 405, 157 + 180};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    const HWND window = CreateWindowExW(0, L"MinimalWindow", L"Minimal", style, frame.left, frame.top,
                                        frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                                        instance, nullptr);
    const HWND edit = Control(window, L"EDIT", L"", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, {31, 27, 72, 48}, 1);
    // The label as wide and high as its text.
    const HDC dc = GetDC(window);
    const HGDIOBJ previous = SelectObject(dc, messageFont);
    SIZE text{};
    GetTextExtentPoint32W(dc, L"Label3", 6, &text);
    SelectObject(dc, previous);
    ReleaseDC(window, dc);
    Control(window, L"STATIC", L"Label3", SS_LEFT, {133, 22, 133 + text.cx, 22 + text.cy}, 2);
    Control(window, L"BUTTON", L"Button1", WS_TABSTOP | BS_PUSHBUTTON, {76, 117, 240, 153}, 3);
    ShowWindow(window, show);
    SetFocus(edit);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DeleteObject(messageFont);
    return static_cast<int>(message.wParam);
}
