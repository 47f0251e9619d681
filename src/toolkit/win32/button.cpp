// A push button on Win32: the native BUTTON control, drawn as the default
// button while it has the focus, and clicked by Space (the control's own
// handling) or Enter on the key's release.
#include "toolkit/button.h"
#include "toolkit/win32/common.h"

namespace toolkit {

namespace win32 {

namespace {

// Bit 30 of a key message's lParam: the key was already down (auto-repeat).
constexpr LPARAM kKeyWasDown = LPARAM{1} << 30;

class ButtonControl : public NativeChild<native::Button> {
public:
    ButtonControl(TButton& button, HWND parent) : NativeChild(L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0, parent), button_(button) {}

    void SetCaption(const std::string& caption) override { SetWindowTextW(Handle(), Widen(caption).c_str()); }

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
                ReleaseEnter(false);
                break;
            case WM_KEYDOWN:
                if (wParam == VK_RETURN) {
                    // Enter with no modifier pushes the button; the release clicks it.
                    if ((lParam & kKeyWasDown) == 0 && !ModifierDown()) {
                        enterDown_ = true;
                        SendMessageW(Handle(), BM_SETSTATE, TRUE, 0);
                    }
                    return 0;
                }
                break;
            case WM_KEYUP:
                if (wParam == VK_RETURN) {
                    ReleaseEnter(true);
                    return 0;
                }
                break;
            case WM_CHAR:
                if (wParam == VK_RETURN || wParam == VK_ESCAPE) return 0;
                break;
            default:
                break;
        }
        return Default(message, wParam, lParam);
    }

private:
    void ReleaseEnter(bool click) {
        if (!enterDown_) return;
        enterDown_ = false;
        SendMessageW(Handle(), BM_SETSTATE, FALSE, 0);
        // As the control itself does for Space: the window is told of the click.
        if (click) {
            SendMessageW(Parent(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(Handle()), BN_CLICKED),
                         reinterpret_cast<LPARAM>(Handle()));
        }
    }

    TButton& button_;
    bool enterDown_ = false;
};

}  // namespace

}  // namespace win32

namespace native {

std::unique_ptr<Button> CreateButton(TButton& button, Window& parent) {
    return std::make_unique<win32::ButtonControl>(button, win32::Handle(&parent));
}

}  // namespace native
}  // namespace toolkit
