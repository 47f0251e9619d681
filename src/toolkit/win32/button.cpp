// A push button on Win32: the native BUTTON control, drawn as the default
// button while it has the focus, and clicked by Enter or Space on the key's
// release, by the layer's rule (button_keys.h).
#include <optional>

#include "toolkit/button_keys.h"
#include "toolkit/win32/api.h"
#include "toolkit/win32/child_control.h"
#include "toolkit/win32/dpi.h"
#include "toolkit/win32/text_extent.h"
#include "toolkit/win32/window.h"

namespace toolkit {

namespace win32 {

namespace {

// Bit 30 of a key message's lParam: the key was already down (auto-repeat).
constexpr LPARAM kKeyWasDown = LPARAM{1} << 30;

class ButtonControl : public NativeChild<native::Button> {
public:
    ButtonControl(HWND parent, native::ButtonEvents& events)
        : NativeChild(L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0, parent), events_(events) {}

    void SetCaption(const std::string& caption) override { SetWindowTextW(Handle(), Widen(caption).c_str()); }

    // In layer pixels: what the control needs around its caption at its
    // DPI (PushButtonExtent), scaled back and rounded up.
    TSize MeasureCaption(const std::string& caption) const override {
        const UINT dpi = WindowDpi(Handle());
        const SIZE size = PushButtonExtent(Handle(), caption);
        return {Unscaled(size.cx, dpi), Unscaled(size.cy, dpi)};
    }

    void Notified(WORD code) override {
        if (code == BN_CLICKED) events_.Click();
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

    native::ButtonEvents& events_;
    ButtonKeys keys_;
};

}  // namespace

}  // namespace win32

namespace native {

std::unique_ptr<Button> CreateButton(const std::string&, Window& parent, ButtonEvents& events) {
    return std::make_unique<win32::ButtonControl>(win32::Handle(&parent), events);
}

}  // namespace native
}  // namespace toolkit
