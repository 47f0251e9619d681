// The error box on Win32: the native MessageBoxW where the text fits on the
// screen in it, otherwise a dialog of the layer's own with the same caption,
// icon, text, buttons and answers, whose text scrolls in a box of bounded size.
#include <algorithm>
#include <vector>

#include "toolkit/error_box.h"
#include "toolkit/win32/common.h"

namespace toolkit {

namespace win32 {

namespace {

// The screen's work area (without the taskbar) on the monitor of `window`.
RECT WorkArea(HWND window) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcWork;
}

// Whether the native box can show the text with its buttons on the screen.
// It draws the text in the message font, broken at blanks and at the
// carriage returns; a word longer than a line is not broken, so the box
// grows as wide as the word. Measured here at half the work area's width,
// narrower than the box wraps, so that the estimate of its height is on the
// safe side; a word must fit into that width too.
bool FitsTheNativeBox(const std::wstring& text, HWND owner) {
    const RECT work = WorkArea(owner);
    const LONG width = (work.right - work.left) / 2;
    // Room for the caption, the margins and the row of buttons.
    const LONG reserve = GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYFIXEDFRAME) + 120;
    const LONG height = work.bottom - work.top - reserve;
    if (width <= 0 || height <= 0) return false;

    HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, DefaultFont());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // Every character takes a pixel at least: a longer text cannot fit, and
    // a megabyte is not measured at all.
    const auto lines = static_cast<std::size_t>(height / std::max<LONG>(metrics.tmHeight, 1));
    bool fits = text.size() <= lines * static_cast<std::size_t>(width);
    if (fits) {
        constexpr UINT kFormat = DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS;
        const int length = static_cast<int>(text.size());
        RECT widestWord{0, 0, 1, 0};
        DrawTextW(dc, text.c_str(), length, &widestWord, kFormat);
        RECT wrapped{0, 0, width, 0};
        DrawTextW(dc, text.c_str(), length, &wrapped, kFormat);
        fits = widestWord.right <= width && wrapped.bottom <= height;
    }
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    return fits;
}

// The layer's own box, from a dialog template built here: the caption, the
// system's error icon, the text in a read-only scrollable edit (which can
// be selected and copied whole), OK (the
// default: Enter) and Cancel (also Escape and the close button).
constexpr int kIconId = 100;
constexpr int kTextId = 101;

struct OwnBox {
    const std::wstring* caption;
    const std::wstring* text;
};

void AppendDword(std::vector<WORD>& words, DWORD value) {
    words.push_back(LOWORD(value));
    words.push_back(HIWORD(value));
}

void AppendItem(std::vector<WORD>& words, DWORD style, WORD id, WORD classAtom) {
    if (words.size() % 2 != 0) words.push_back(0);  // each item starts on a DWORD
    AppendDword(words, WS_CHILD | WS_VISIBLE | style);
    AppendDword(words, 0);
    for (int i = 0; i < 4; ++i) words.push_back(0);  // placed in pixels at WM_INITDIALOG
    words.push_back(id);
    words.push_back(0xFFFF);
    words.push_back(classAtom);
    words.push_back(0);  // no title
    words.push_back(0);  // no creation data
}

// Up to this many characters between two line breaks the box's edit breaks
// its lines at the edge, a word longer than a line included. Wine's EDIT
// lays out a wrapped paragraph in time that grows with its square (20,000
// characters take a second, 100,000 half a minute), so a longer paragraph
// stays one line that scrolls sideways.
constexpr std::size_t kLongestWrappedParagraph = 4096;

bool Wraps(const std::wstring& text) {
    std::size_t paragraph = 0;
    for (const wchar_t c : text) {
        paragraph = c == L'\r' ? 0 : paragraph + 1;
        if (paragraph > kLongestWrappedParagraph) return false;
    }
    return true;
}

std::vector<WORD> OwnBoxTemplate(bool wrap) {
    std::vector<WORD> words;
    AppendDword(words, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFOREGROUND);
    AppendDword(words, 0);
    words.push_back(4);  // items
    for (int i = 0; i < 4; ++i) words.push_back(0);
    words.push_back(0);  // no menu
    words.push_back(0);  // the dialog class
    words.push_back(0);  // the caption is set at WM_INITDIALOG
    AppendItem(words, SS_ICON, kIconId, 0x0082);
    AppendItem(words,
               ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | WS_VSCROLL | WS_BORDER | WS_TABSTOP |
                   (wrap ? DWORD{0} : DWORD{ES_AUTOHSCROLL | WS_HSCROLL}),
               kTextId, 0x0081);
    AppendItem(words, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK, 0x0080);
    AppendItem(words, BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 0x0080);
    return words;
}

void Place(HWND dialog, int id, int left, int top, int width, int height) {
    SetWindowPos(GetDlgItem(dialog, id), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    SendDlgItemMessageW(dialog, id, WM_SETFONT, reinterpret_cast<WPARAM>(DefaultFont()), FALSE);
}

void LayOut(HWND dialog, const RECT& work) {
    const int margin = 11;
    const int icon = GetSystemMetrics(SM_CXICON);
    const int buttonWidth = 75;
    const int buttonHeight = 23;
    const int workWidth = work.right - work.left;
    const int workHeight = work.bottom - work.top;
    const int textWidth = std::min(480, workWidth * 3 / 4);
    const int textHeight = std::min(200, workHeight / 2);
    const int clientWidth = margin + icon + margin + textWidth + margin;
    const int clientHeight = margin + textHeight + margin + buttonHeight + margin;

    Place(dialog, kIconId, margin, margin, icon, icon);
    Place(dialog, kTextId, margin + icon + margin, margin, textWidth, textHeight);
    const int buttonsTop = margin + textHeight + margin;
    Place(dialog, IDOK, clientWidth - margin - 2 * buttonWidth - 6, buttonsTop, buttonWidth, buttonHeight);
    Place(dialog, IDCANCEL, clientWidth - margin - buttonWidth, buttonsTop, buttonWidth, buttonHeight);

    RECT outer{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE)));
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    SetWindowPos(dialog, nullptr, work.left + (workWidth - width) / 2, work.top + (workHeight - height) / 2, width,
                 height, SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR OwnBoxMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            const auto* box = reinterpret_cast<const OwnBox*>(lParam);
            SetWindowTextW(dialog, box->caption->c_str());
            SendDlgItemMessageW(dialog, kIconId, STM_SETICON,
                                reinterpret_cast<WPARAM>(LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_ERROR))), 0);
            SetDlgItemTextW(dialog, IDOK, L"OK");
            SetDlgItemTextW(dialog, IDCANCEL, L"Cancel");
            LayOut(dialog, WorkArea(GetWindow(dialog, GW_OWNER)));
            // A multi-line edit breaks lines at CR LF: each carriage return
            // of the text is shown as one.
            std::wstring shown;
            shown.reserve(box->text->size() + 8);
            for (wchar_t c : *box->text) {
                shown += c;
                if (c == L'\r') shown += L'\n';
            }
            SendDlgItemMessageW(dialog, kTextId, EM_SETLIMITTEXT, 0, 0);
            SetDlgItemTextW(dialog, kTextId, shown.c_str());
            SetFocus(GetDlgItem(dialog, IDOK));
            return FALSE;  // the focus is set
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, LOWORD(wParam));
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

INT_PTR CALLBACK OwnBoxProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    return static_cast<INT_PTR>(Guarded([&] { return static_cast<LRESULT>(OwnBoxMessage(dialog, message, wParam, lParam)); }));
}

// The program's other top-level windows, disabled while the box is open
// (the box disables its owner itself).
class OtherWindowsDisabled {
public:
    explicit OtherWindowsDisabled(HWND owner) : owner_(owner) {
        EnumThreadWindows(GetCurrentThreadId(), Disable, reinterpret_cast<LPARAM>(this));
    }
    ~OtherWindowsDisabled() {
        for (HWND window : disabled_) EnableWindow(window, TRUE);
    }
    OtherWindowsDisabled(const OtherWindowsDisabled&) = delete;
    OtherWindowsDisabled& operator=(const OtherWindowsDisabled&) = delete;

private:
    static BOOL CALLBACK Disable(HWND window, LPARAM self) {
        auto* disabling = reinterpret_cast<OtherWindowsDisabled*>(self);
        if (window != disabling->owner_ && IsWindowEnabled(window)) {
            EnableWindow(window, FALSE);
            disabling->disabled_.push_back(window);
        }
        return TRUE;
    }

    HWND owner_;
    std::vector<HWND> disabled_;
};

}  // namespace

}  // namespace win32

ErrorBoxAnswer native::ShowErrorBox(const std::string& caption, std::string_view message, native::Window* owner) {
    using namespace win32;
    HWND over = Handle(owner);
    if (over == nullptr) over = ApplicationWindow();
    const std::wstring wideCaption = Widen(caption);
    // The text exactly, its carriage returns included.
    const std::wstring text = Widen(ErrorBoxText(message));
    const HWND focused = GetFocus();

    int answer = 0;
    {
        const OtherWindowsDisabled disabled(over);
        if (FitsTheNativeBox(text, over)) {
            answer = MessageBoxW(over, text.c_str(), wideCaption.c_str(), MB_OKCANCEL | MB_ICONERROR | MB_DEFBUTTON1);
        } else {
            const std::vector<WORD> dialog = OwnBoxTemplate(Wraps(text));
            OwnBox box{&wideCaption, &text};
            answer = static_cast<int>(DialogBoxIndirectParamW(Instance(), reinterpret_cast<LPCDLGTEMPLATEW>(dialog.data()),
                                                              over, OwnBoxProcedure, reinterpret_cast<LPARAM>(&box)));
        }
    }
    // Afterwards the focus goes back to the control that had it.
    if (focused != nullptr && IsWindow(focused)) SetFocus(focused);
    return answer == IDOK ? ErrorBoxAnswer::Ok : ErrorBoxAnswer::Cancel;
}

}  // namespace toolkit
