// An edit on Win32: the native EDIT control with no length limit, which
// selects its whole text when the focus comes as its TEdit's rule says.
#include <windowsx.h>

#include "toolkit/edit.h"
#include "toolkit/win32/common.h"
#include "toolkit/win32/dpi.h"

namespace toolkit {

namespace win32 {

namespace {

class EditControl : public NativeChild<native::Edit> {
public:
    EditControl(TEdit& edit, HWND parent)
        : NativeChild(L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT, WS_EX_CLIENTEDGE, parent), edit_(edit) {
        SendMessageW(Handle(), EM_SETLIMITTEXT, 0, 0);  // no length limit
    }

    std::string Text() const override {
        const int length = GetWindowTextLengthW(Handle());
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        const int copied = GetWindowTextW(Handle(), text.data(), length + 1);
        text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
        return Narrow(text);
    }

    void SetText(const std::string& text) override { SetWindowTextW(Handle(), Widen(text).c_str()); }

    // In layer pixels: the height at the edit's DPI scaled back to 96 DPI.
    int PreferredHeight() const override {
        const UINT dpi = WindowDpi(Handle());
        return Unscaled(HeightAt(dpi), dpi);
    }

    void SetFocusSelection(const native::FocusSelection& rule) override { focusSelection_ = rule; }

protected:
    // An auto-sized edit is exactly as high as its font needs at its DPI.
    SIZE SizeAt(UINT dpi) const override {
        SIZE size = ChildControl::SizeAt(dpi);
        if (edit_.AutoSize()) size.cy = HeightAt(dpi);
        return size;
    }

    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (HandledTab(message, wParam)) return 0;
        switch (message) {
            case WM_CHAR:
                // Enter and Escape do nothing: the window has neither a
                // default button nor a cancel button (and the edit would beep).
                if (wParam == VK_RETURN || wParam == VK_ESCAPE) return 0;
                break;
            case WM_LBUTTONDOWN:
            case WM_LBUTTONDBLCLK: {
                // The focus that the press gives comes by the mouse.
                mousePress_ = true;
                const LRESULT result = Default(message, wParam, lParam);
                mousePress_ = false;
                return result;
            }
            case WM_SETFOCUS: {
                const LRESULT result = Default(message, wParam, lParam);
                if (mousePress_ ? focusSelection_.byPointer : focusSelection_.otherwise) SelectAll();
                return result;
            }
            default:
                break;
        }
        return Default(message, wParam, lParam);
    }

private:
    // The line of the font and, around it, the client edge (SM_CXEDGE on each
    // side) and the edit's margin of two pixels above and below: 21 pixels
    // for a 13-pixel line at 96 DPI, the height the stored description was
    // measured with.
    int HeightAt(UINT dpi) const {
        HDC dc = GetDC(Handle());
        const HGDIOBJ old = SelectObject(dc, DefaultFont(Handle()));
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, old);
        ReleaseDC(Handle(), dc);
        return metrics.tmHeight + 2 * SystemMetric(SM_CYEDGE, dpi) + Scaled(4, dpi);
    }

    // The whole text selected with the caret at its start, scrolled into
    // view there. With the caret at the end, a text wider than the field
    // stays scrolled by what does not fit, and the character typed over
    // the selection then stands left of the field's edge: the field looks
    // empty until Home.
    void SelectAll() {
        SendMessageW(Handle(), EM_SETSEL, static_cast<WPARAM>(GetWindowTextLengthW(Handle())), 0);
        SendMessageW(Handle(), EM_SCROLLCARET, 0, 0);
    }

    TEdit& edit_;
    native::FocusSelection focusSelection_;
    bool mousePress_ = false;
};

}  // namespace

}  // namespace win32

namespace native {

std::unique_ptr<Edit> CreateEdit(TEdit& edit, Window& parent) {
    return std::make_unique<win32::EditControl>(edit, win32::Handle(&parent));
}

}  // namespace native
}  // namespace toolkit
