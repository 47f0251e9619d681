// A push button on Win32: the native BUTTON control, drawn as the default
// button while it has the focus, and clicked by Enter or Space on the key's
// release, by the layer's rule (button_keys.h).
#include <algorithm>
#include <optional>

#include "toolkit/button.h"
#include "toolkit/button_keys.h"
#include "toolkit/win32/common.h"
// The theme's types and part numbers, after <windows.h> (common.h); the
// functions are looked up at run time.
#include <uxtheme.h>
#include <vsstyle.h>
#include "toolkit/win32/dpi.h"
#include "toolkit/win32/text_extent.h"

namespace toolkit {

namespace win32 {

namespace {

// The gap, at 96 DPI, between the focus rectangle and the caption's ink,
// so that the dotted line never touches a letter.
constexpr int kFocusGap = 1;

// The room between a push button's outer edge and its focus rectangle, on
// each side, as the BUTTON control of common controls 6 draws it: with a
// visual style, the theme's content rectangle of a default push button
// (the button is the default while it has the focus), in which it draws
// both the caption, centred, and the focus rectangle, along its edge;
// without one, the classic frame: a line for the default button and the
// raised edge inside it. uxtheme is the one common controls 6 has loaded
// already; it is looked up at run time, as the DPI functions are.
RECT FocusInset(HWND button, UINT dpi) {
    using OpenThemeDataFunction = HTHEME(WINAPI*)(HWND, LPCWSTR);
    using ContentRectFunction = HRESULT(WINAPI*)(HTHEME, HDC, int, int, LPCRECT, LPRECT);
    using CloseThemeDataFunction = HRESULT(WINAPI*)(HTHEME);
    const int classic = 1 + SystemMetric(SM_CXEDGE, dpi);
    RECT inset{classic, classic, classic, classic};
    const HMODULE uxtheme = GetModuleHandleW(L"uxtheme.dll");
    if (uxtheme == nullptr) return inset;
    const auto function = [uxtheme](const char* name) {
        return reinterpret_cast<void (*)()>(GetProcAddress(uxtheme, name));
    };
    const auto open = reinterpret_cast<OpenThemeDataFunction>(function("OpenThemeData"));
    const auto content = reinterpret_cast<ContentRectFunction>(function("GetThemeBackgroundContentRect"));
    const auto close = reinterpret_cast<CloseThemeDataFunction>(function("CloseThemeData"));
    if (open == nullptr || content == nullptr || close == nullptr) return inset;
    const HTHEME theme = open(button, L"Button");
    if (theme == nullptr) return inset;  // no visual style: the classic look
    HDC dc = GetDC(button);
    const RECT bounds{0, 0, 1000, 1000};
    RECT inner{};
    if (SUCCEEDED(content(theme, dc, BP_PUSHBUTTON, PBS_DEFAULTED, &bounds, &inner))) {
        inset = {inner.left - bounds.left, inner.top - bounds.top, bounds.right - inner.right, bounds.bottom - inner.bottom};
    }
    ReleaseDC(button, dc);
    close(theme);
    return inset;
}

// The width of the focus rectangle's lines (one pixel unless the user set
// them wider).
SIZE FocusBorder() {
    UINT width = 1;
    UINT height = 1;
    if (!SystemParametersInfoW(SPI_GETFOCUSBORDERWIDTH, 0, &width, 0)) width = 1;
    if (!SystemParametersInfoW(SPI_GETFOCUSBORDERHEIGHT, 0, &height, 0)) height = 1;
    return {static_cast<LONG>(std::max(width, 1U)), static_cast<LONG>(std::max(height, 1U))};
}

// Bit 30 of a key message's lParam: the key was already down (auto-repeat).
constexpr LPARAM kKeyWasDown = LPARAM{1} << 30;

class ButtonControl : public NativeChild<native::Button> {
public:
    ButtonControl(TButton& button, HWND parent) : NativeChild(L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0, parent), button_(button) {}

    void SetCaption(const std::string& caption) override { SetWindowTextW(Handle(), Widen(caption).c_str()); }

    // In layer pixels: the caption's advance and ink in the font at the
    // button's DPI, centred inside the focus rectangle with a gap on each
    // side, the rectangle's lines, and the frame around them (FocusInset).
    // One pixel more across and down: the control centres the caption in
    // whole pixels, which may put the odd one on either side.
    TSize MeasureCaption(const std::string& caption) const override {
        const UINT dpi = WindowDpi(Handle());
        const SIZE text = TextExtent(Handle(), caption).size;
        const RECT inset = FocusInset(Handle(), dpi);
        const SIZE line = FocusBorder();
        const int gap = Scaled(kFocusGap, dpi);
        const int width = inset.left + inset.right + 2 * (line.cx + gap) + text.cx + 1;
        const int height = inset.top + inset.bottom + 2 * (line.cy + gap) + text.cy + 1;
        return {Unscaled(width, dpi), Unscaled(height, dpi)};
    }

    void Notified(WORD code) override {
        if (code == BN_CLICKED) button_.Click();
    }

protected:
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (HandledTab(message, wParam)) return 0;
        switch (message) {
            case WM_SETFOCUS:
                // While it has the focus, the button is the window's default control.
                SendMessageW(Handle(), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
                break;
            case WM_KILLFOCUS:
                SendMessageW(Handle(), BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
                CarryOut(keys_.FocusLost());
                break;
            case WM_KEYDOWN:
                if (const auto key = ButtonKeyOf(wParam)) {
                    const ButtonKeyAction action = keys_.Pressed(*key, (lParam & kKeyWasDown) != 0, ModifierDown());
                    if (action == ButtonKeyAction::Ignore) break;
                    CarryOut(action);
                    return 0;
                }
                break;
            case WM_KEYUP:
                if (const auto key = ButtonKeyOf(wParam)) {
                    CarryOut(keys_.Released(*key));
                    return 0;
                }
                break;
            case WM_CHAR:
                if (wParam == VK_RETURN || wParam == VK_ESCAPE || wParam == L' ') return 0;
                break;
            default:
                break;
        }
        return Default(message, wParam, lParam);
    }

private:
    static std::optional<ButtonKey> ButtonKeyOf(WPARAM key) {
        if (key == VK_RETURN) return ButtonKey::Enter;
        if (key == VK_SPACE) return ButtonKey::Space;
        return std::nullopt;
    }

    void CarryOut(ButtonKeyAction action) {
        toolkit::CarryOut(
            action, [this](bool pushed) { SendMessageW(Handle(), BM_SETSTATE, pushed ? TRUE : FALSE, 0); },
            [this] {
                // As the control itself does for a click: the window is told of it.
                SendMessageW(Parent(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(Handle()), BN_CLICKED),
                             reinterpret_cast<LPARAM>(Handle()));
            });
    }

    TButton& button_;
    ButtonKeys keys_;
};

}  // namespace

}  // namespace win32

namespace native {

std::unique_ptr<Button> CreateButton(TButton& button, Window& parent) {
    return std::make_unique<win32::ButtonControl>(button, win32::Handle(&parent));
}

}  // namespace native
}  // namespace toolkit
