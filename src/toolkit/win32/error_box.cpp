// The error box on Win32: the native MessageBoxW where the text fits on the
// screen in it, otherwise a dialog of the layer's own with the same caption,
// icon, text, buttons and answers, whose text wraps in a view of the layer's
// own (text_view.h) and scrolls when it does not fit on the screen.
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "toolkit/error_box.h"
#include "toolkit/error_box_layout.h"
#include "toolkit/toolkit_texts.h"
#include "toolkit/win32/accessibility.h"
#include "toolkit/win32/api.h"
#include "toolkit/win32/dpi.h"
#include "toolkit/win32/text_extent.h"
#include "toolkit/win32/text_view.h"
#include "toolkit/win32/widget_set.h"
#include "toolkit/win32/window.h"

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
// grows as wide as the word. The narrowest such box is Wine's: its text
// stands in a field 176 dialog units wide, whatever the text's length
// (Windows widens the field for a long text). The text is measured here at
// a little less than that, and at most half the work area, so that the
// estimate of its height is on the safe side; a word must fit into that
// width too. The box has the DPI of its owner's monitor, and its font and
// metrics are those of that DPI.
bool FitsTheNativeBox(const std::wstring& text, HWND owner) {
    const RECT work = WorkArea(owner);
    const UINT dpi = WindowDpi(owner);
    HDC dc = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(dc, DefaultFont(owner));
    // The dialog base unit: the average width of the Latin letters.
    constexpr wchar_t kLetters[] = L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    SIZE letters{};
    GetTextExtentPoint32W(dc, kLetters, 52, &letters);
    const LONG baseUnit = (letters.cx / 26 + 1) / 2;
    const LONG width = std::min<LONG>((work.right - work.left) / 2, MulDiv(168, baseUnit, 4));
    // Room for the caption, the margins and the row of buttons.
    const LONG reserve = SystemMetric(SM_CYCAPTION, dpi) + 2 * SystemMetric(SM_CYFIXEDFRAME, dpi) + Scaled(120, dpi);
    const LONG height = work.bottom - work.top - reserve;
    if (width <= 0 || height <= 0) {
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
        return false;
    }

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
// system's error icon, the text in the layer's wrapping view (text_view.h),
// OK (the default: Enter) and Cancel (also Escape and the close button).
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

// The view of the text is made at WM_INITDIALOG, when its size is known.
std::vector<WORD> OwnBoxTemplate() {
    std::vector<WORD> words;
    AppendDword(words, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFOREGROUND);
    AppendDword(words, 0);
    words.push_back(3);  // items
    for (int i = 0; i < 4; ++i) words.push_back(0);
    words.push_back(0);  // no menu
    words.push_back(0);  // the dialog class
    words.push_back(0);  // the caption is set at WM_INITDIALOG
    AppendItem(words, SS_ICON, kIconId, 0x0082);
    AppendItem(words, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, IDOK, 0x0080);
    AppendItem(words, BS_PUSHBUTTON | WS_TABSTOP, IDCANCEL, 0x0080);
    return words;
}

void Place(HWND dialog, int id, int left, int top, int width, int height) {
    SetWindowPos(GetDlgItem(dialog, id), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    SendDlgItemMessageW(dialog, id, WM_SETFONT, reinterpret_cast<WPARAM>(DefaultFont(dialog)), FALSE);
}

// The width of the wider fixed line in the font, so that each stands on one line.
int FixedLinesWidth(HDC dc) {
    int widest = 0;
    for (const std::string_view line : {kErrorBoxOkLine, kErrorBoxCancelLine}) {
        const std::wstring wide = Widen(line);
        SIZE size{};
        GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
        widest = std::max<int>(widest, size.cx);
    }
    return widest + 1;
}

// Places the box inside the work area, with its text laid out by the
// layer's rule (error_box_layout.h) from what is measured here: the font,
// the work area, and what stands around the text. The buttons stand below
// the text, right-aligned. Margins and buttons are given at 96 DPI and
// scaled to the dialog's DPI; the font, the icon and the frame are those of
// that DPI. The box is centred in the work area, or, with `topLeft`,
// stands there as far as the work area allows.
void LayOut(HWND dialog, const RECT& work, const std::wstring& text, std::optional<POINT> topLeft = std::nullopt) {
    const UINT dpi = WindowDpi(dialog);
    const int margin = Scaled(11, dpi);
    const int icon = SystemMetric(SM_CXICON, dpi);
    // The system's size for a dialog's buttons, or what the captions need
    // with the focus rectangle around them in a larger font.
    int buttonWidth = Scaled(75, dpi);
    int buttonHeight = Scaled(23, dpi);
    for (const auto& [id, caption] : {std::pair{IDOK, texts::kOk}, std::pair{IDCANCEL, texts::kCancel}}) {
        const SIZE need = PushButtonExtent(GetDlgItem(dialog, id), caption);
        buttonWidth = std::max<int>(buttonWidth, need.cx);
        buttonHeight = std::max<int>(buttonHeight, need.cy);
    }
    const int buttonGap = Scaled(6, dpi);
    const int workWidth = work.right - work.left;
    const int workHeight = work.bottom - work.top;
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_STYLE));
    const auto exStyle = static_cast<DWORD>(GetWindowLongPtrW(dialog, GWL_EXSTYLE));
    const RECT frame = FrameAround(RECT{0, 0, 0, 0}, style, exStyle, dpi);
    const int frameWidth = frame.right - frame.left;
    const int frameHeight = frame.bottom - frame.top;

    HDC dc = GetDC(dialog);
    const HGDIOBJ old = SelectObject(dc, DefaultFont(dialog));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int fixedWidth = FixedLinesWidth(dc);
    SelectObject(dc, old);
    ReleaseDC(dialog, dc);

    WrappedText wrapped(text, DefaultFont(dialog));
    ErrorBoxMeasures measures;
    measures.averageCharacterWidth = metrics.tmAveCharWidth;
    measures.rowHeight = wrapped.RowHeight();
    measures.fixedLinesWidth = fixedWidth;
    const int aroundWidth = margin + icon + margin + margin;
    const int aroundHeight = margin + margin + buttonHeight + margin;
    measures.room = {std::max(1, workWidth - frameWidth - aroundWidth), std::max(1, workHeight - frameHeight - aroundHeight)};
    measures.workAreaHeight = workHeight;
    measures.plainPadding = kTextViewPadding;
    measures.framedPadding = TextViewFrame(dpi) + kTextViewPadding;
    measures.scrollBarWidth = TextViewScrollBar(dpi);
    ErrorBoxLayout layout = LayOutErrorBox(wrapped.Utf16(), measures, wrapped.Advances());
    const bool framed = layout.scrolls;
    const int viewWidth = layout.view.Width;
    const int viewHeight = layout.view.Height;
    wrapped.SetRows(std::move(layout.rows.rows), layout.rowWidth);

    const int buttonsWidth = 2 * buttonWidth + buttonGap;
    const int clientWidth = std::max(margin + icon + margin + viewWidth + margin, margin + buttonsWidth + margin);
    const int textHeight = std::max(viewHeight, icon);
    const int clientHeight = margin + textHeight + margin + buttonHeight + margin;

    // The system's error icon in the size of the dialog's DPI: a copy of its
    // own (a shared icon keeps the size it was first loaded in), destroyed
    // when it is replaced or the box closes.
    constexpr WORD kErrorIcon = 32513;  // OIC_HAND
    const auto errorIcon = static_cast<HICON>(LoadImageW(nullptr, MAKEINTRESOURCEW(kErrorIcon), IMAGE_ICON, icon, icon, 0));
    const auto replaced = reinterpret_cast<HICON>(
        SendDlgItemMessageW(dialog, kIconId, STM_SETICON, reinterpret_cast<WPARAM>(errorIcon), 0));
    if (replaced != nullptr) DestroyIcon(replaced);
    Place(dialog, kIconId, margin, margin, icon, icon);
    const int buttonsTop = margin + textHeight + margin;
    Place(dialog, IDOK, clientWidth - margin - buttonsWidth, buttonsTop, buttonWidth, buttonHeight);
    Place(dialog, IDCANCEL, clientWidth - margin - buttonWidth, buttonsTop, buttonWidth, buttonHeight);
    const RECT place{margin + icon + margin, margin, margin + icon + margin + viewWidth, margin + viewHeight};
    const HWND view = CreateTextView(dialog, kTextId, std::move(wrapped), framed, place);
    // In the tab order after the icon: before OK, so that Shift+Tab from OK reaches it.
    SetWindowPos(view, GetDlgItem(dialog, kIconId), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // What a screen reader is told, where annotations work: the view is
    // static text named by the whole text (which is also its window text,
    // the name the system gives it where it names a window by its text).
    AnnotateAsStaticText(view);
    Annotate(view, Annotation::Name, text);
    Annotate(GetDlgItem(dialog, kIconId), Annotation::Name, texts::kErrorIconName);

    const int width = clientWidth + frameWidth;
    const int height = clientHeight + frameHeight;
    int left = work.left + std::max(0, (workWidth - width) / 2);
    int top = work.top + std::max(0, (workHeight - height) / 2);
    if (topLeft) {
        left = std::max<int>(work.left, std::min<int>(topLeft->x, work.right - width));
        top = std::max<int>(work.top, std::min<int>(topLeft->y, work.bottom - height));
    }
    SetWindowPos(dialog, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

INT_PTR OwnBoxMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_INITDIALOG: {
            const auto* box = reinterpret_cast<const OwnBox*>(lParam);
            SetWindowLongPtrW(dialog, DWLP_USER, lParam);
            SetWindowTextW(dialog, box->caption->c_str());
            SetDlgItemTextW(dialog, IDOK, Widen(texts::kOk).c_str());
            SetDlgItemTextW(dialog, IDCANCEL, Widen(texts::kCancel).c_str());
            LayOut(dialog, WorkArea(GetWindow(dialog, GW_OWNER)), *box->text);
            SetFocus(GetDlgItem(dialog, IDOK));
            return FALSE;  // the focus is set
        }
        case WM_DPICHANGED: {
            // Moved to a monitor of another DPI: laid out anew there, with a
            // view of the text in the new font, where the system suggests.
            const auto* box = reinterpret_cast<const OwnBox*>(GetWindowLongPtrW(dialog, DWLP_USER));
            const auto* suggested = reinterpret_cast<const RECT*>(lParam);
            if (box == nullptr || suggested == nullptr) return FALSE;
            SetWindowDpi(dialog, HIWORD(wParam));
            const HWND view = GetDlgItem(dialog, kTextId);
            const bool viewFocused = GetFocus() == view;
            ClearAnnotations(view);
            DestroyWindow(view);
            LayOut(dialog, WorkArea(dialog), *box->text, POINT{suggested->left, suggested->top});
            if (viewFocused) SetFocus(GetDlgItem(dialog, kTextId));
            return TRUE;
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
                EndDialog(dialog, LOWORD(wParam));
                return TRUE;
            }
            return FALSE;
        case WM_DESTROY:
            if (const auto icon = reinterpret_cast<HICON>(SendDlgItemMessageW(dialog, kIconId, STM_SETICON, 0, 0))) {
                DestroyIcon(icon);
            }
            ForgetWindowDpi(dialog);
            ClearAnnotations(GetDlgItem(dialog, kTextId));
            ClearAnnotations(GetDlgItem(dialog, kIconId));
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
            const std::vector<WORD> dialog = OwnBoxTemplate();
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
