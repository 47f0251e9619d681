#include "toolkit/win32/edit_format_rect.h"

#include <vector>

#include "toolkit/win32/dpi.h"

namespace toolkit::win32 {

namespace {

struct Answer {
    UINT dpi;
    HFONT font;
    SIZE outer;
    RECT format;
};

struct Measuring {
    std::vector<Answer> answers;
    int keepers = 0;          // MeasuringEditKept objects alive
    HWND kept = nullptr;      // the hidden edit they keep, once made
    HWND keptRoot = nullptr;  // the top-level window it is on
};

Measuring measuring;

HWND MakeHiddenEdit(HWND parent, SIZE outer) {
    return CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | ES_AUTOHSCROLL | ES_LEFT, 0, 0, outer.cx,
                           outer.cy, parent, nullptr, Instance(), nullptr);
}

// The font, then the margins it asks for, then the question.
RECT AskedOf(HWND edit, HFONT font) {
    SendMessageW(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(EC_USEFONTINFO, EC_USEFONTINFO));
    RECT format{};
    SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
    return format;
}

void DestroyKept() {
    if (measuring.kept != nullptr) DestroyWindow(measuring.kept);
    measuring.kept = nullptr;
    measuring.keptRoot = nullptr;
}

// On the kept edit, made on `parent` the first time (again if it was on
// another top-level window, whose DPI may differ, or went with its parent).
RECT AskedOfKept(HWND parent, HFONT font, SIZE outer) {
    const HWND root = GetAncestor(parent, GA_ROOT);
    if (measuring.kept != nullptr && (!IsWindow(measuring.kept) || measuring.keptRoot != root)) DestroyKept();
    if (measuring.kept == nullptr) {
        measuring.kept = MakeHiddenEdit(parent, outer);
        measuring.keptRoot = root;
        if (measuring.kept == nullptr) return {};
    } else {
        SetWindowPos(measuring.kept, nullptr, 0, 0, outer.cx, outer.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        // The font's margins are not put in an edit too narrow for them,
        // which keeps those it had: it starts from none, as a fresh one does.
        SendMessageW(measuring.kept, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(0, 0));
    }
    return AskedOf(measuring.kept, font);
}

}  // namespace

RECT MeasuredEditFormatRect(HWND parent, HFONT font, SIZE outer) {
    if (outer.cx <= 0 || outer.cy <= 0) return {};
    HWND edit = MakeHiddenEdit(parent, outer);
    if (edit == nullptr) return {};
    const RECT format = AskedOf(edit, font);
    DestroyWindow(edit);
    return format;
}

RECT EditFormatRect(HWND parent, HFONT font, SIZE outer) {
    if (outer.cx <= 0 || outer.cy <= 0) return {};
    const UINT dpi = WindowDpi(parent);
    for (const Answer& known : measuring.answers) {
        if (known.dpi == dpi && known.font == font && known.outer.cx == outer.cx && known.outer.cy == outer.cy) {
            return known.format;
        }
    }
    const RECT format = measuring.keepers > 0 ? AskedOfKept(parent, font, outer) : MeasuredEditFormatRect(parent, font, outer);
    if (format.right > format.left && format.bottom > format.top) measuring.answers.push_back({dpi, font, outer, format});
    return format;
}

MeasuringEditKept::MeasuringEditKept() { ++measuring.keepers; }

// The kept edit goes when the program next reads its messages: its window
// is being placed and shown now, and destroying a window is as many round
// trips as making one.
MeasuringEditKept::~MeasuringEditKept() {
    if (--measuring.keepers > 0 || measuring.kept == nullptr) return;
    if (!PostMessageW(measuring.kept, WM_CLOSE, 0, 0)) DestroyWindow(measuring.kept);
    measuring.kept = nullptr;
    measuring.keptRoot = nullptr;
}

void ForgetEditFormatRects() {
    DestroyKept();
    measuring.answers.clear();
}

}  // namespace toolkit::win32
