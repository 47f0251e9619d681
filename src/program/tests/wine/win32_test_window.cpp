// A tiny Win32 program with known windows, for the tests of the Wine
// harness and the probe: the window "Проба окна" (no maximize box, fixed
// border, client area 300 x 150) with an EDIT (id 101, "один", the first
// focus), a STATIC (id 102, "Метка") and a BUTTON (id 103, "Кнопка"). Tab
// moves the focus; the button opens the owned window "Спутник", which
// Escape closes. Closing the main window ends the program with the exit
// code given as its one argument (0 without one).
#include <windows.h>
#include <shellapi.h>

#include <cwchar>

namespace {

constexpr int kEdit = 101, kLabel = 102, kButton = 103;
constexpr DWORD kMainStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
constexpr int kClientWidth = 300, kClientHeight = 150;

HFONT messageFont = nullptr;
int exitCode = 0;

HWND Control(HWND parent, const wchar_t* className, const wchar_t* text, DWORD style, int x, int y, int width,
             int height, int id) {
    const HWND control = CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent,
                                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(messageFont), TRUE);
    return control;
}

LRESULT CALLBACK OwnedProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
        DestroyWindow(window);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void OpenOwned(HWND owner) {
    RECT r{0, 0, 200, 80};
    AdjustWindowRectEx(&r, WS_POPUP | WS_CAPTION | WS_SYSMENU, FALSE, 0);
    const HWND owned = CreateWindowExW(WS_EX_DLGMODALFRAME, L"HalfAdderTestOwned", L"Спутник",
                                       WS_POPUP | WS_CAPTION | WS_SYSMENU, 160, 160, r.right - r.left,
                                       r.bottom - r.top, owner, nullptr, nullptr, nullptr);
    Control(owned, L"STATIC", L"Спутник окна", SS_LEFT, 10, 10, 180, 20, 201);
    ShowWindow(owned, SW_SHOW);
}

LRESULT CALLBACK MainProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            if (LOWORD(wParam) == kButton && HIWORD(wParam) == BN_CLICKED) OpenOwned(window);
            return 0;
        case WM_DESTROY:
            PostQuitMessage(exitCode);
            return 0;
        default:
            return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argc > 1) exitCode = static_cast<int>(std::wcstol(argv[1], nullptr, 10));
    LocalFree(argv);

    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    messageFont = CreateFontIndirectW(&metrics.lfMessageFont);

    WNDCLASSEXW mainClass{};
    mainClass.cbSize = sizeof mainClass;
    mainClass.lpfnWndProc = MainProcedure;
    mainClass.hInstance = instance;
    mainClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    mainClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    mainClass.lpszClassName = L"HalfAdderTestWindow";
    RegisterClassExW(&mainClass);
    WNDCLASSEXW ownedClass = mainClass;
    ownedClass.lpfnWndProc = OwnedProcedure;
    ownedClass.lpszClassName = L"HalfAdderTestOwned";
    RegisterClassExW(&ownedClass);

    RECT r{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&r, kMainStyle, FALSE, 0);
    const HWND main = CreateWindowExW(0, L"HalfAdderTestWindow", L"Проба окна", kMainStyle, 120, 90, r.right - r.left,
                                      r.bottom - r.top, nullptr, nullptr, instance, nullptr);
    const HWND edit = Control(main, L"EDIT", L"один", WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 20, 20, 160, 24, kEdit);
    Control(main, L"STATIC", L"Метка", SS_LEFT, 200, 24, 80, 20, kLabel);
    Control(main, L"BUTTON", L"Кнопка", WS_TABSTOP | BS_PUSHBUTTON, 20, 90, 120, 32, kButton);
    ShowWindow(main, SW_SHOW);
    SetFocus(edit);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Tab, Shift+Tab, Space on the button and Escape as in a dialog box.
        const HWND root = GetAncestor(message.hwnd, GA_ROOT);
        if (root != nullptr && IsDialogMessageW(root, &message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    DeleteObject(messageFont);
    return static_cast<int>(message.wParam);
}
