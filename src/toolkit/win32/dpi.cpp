/*
 * Finds the DPI that applies to a window and gives sizes, metrics, frames, fonts and icons at a
 * DPI. WindowDpi prefers the DPI kept as a window property, then USER32's answer, then the
 * system's. Where USER32 lacks a per-DPI function, the older system-wide call stands in, its
 * result scaled by the ratio of the two DPIs except for frames. Fonts and icons are cached in
 * `objects` by DPI and owned there until ReleaseDpiObjects, so that call must come after the
 * windows have stopped using them.
 */
#include "toolkit/win32/dpi.h"
#include "toolkit/win32/system_function.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace toolkit::win32 {

namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using GetSystemMetricsForDpiFunction = int(WINAPI*)(int, UINT);
using AdjustWindowRectExForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
using SystemParametersInfoForDpiFunction = BOOL(WINAPI*)(UINT, UINT, void*, UINT, UINT);

// USER32's function of that name, or nothing on a system that lacks it.
template <typename Function>
Function User32(const char* name) {
    return SystemFunction<Function>(GetModuleHandleW(L"user32.dll"), name);
}

// The top-level window's property that keeps the DPI of WM_DPICHANGED.
constexpr wchar_t kDpiProperty[] = L"HalfAdder.Dpi";

// Each pointer can be null on its own, so a caller tests the one it is about to use.
struct DpiFunctions {
    GetDpiForWindowFunction getDpiForWindow = User32<GetDpiForWindowFunction>("GetDpiForWindow");
    GetSystemMetricsForDpiFunction getSystemMetricsForDpi =
        User32<GetSystemMetricsForDpiFunction>("GetSystemMetricsForDpi");
    AdjustWindowRectExForDpiFunction adjustWindowRectExForDpi =
        User32<AdjustWindowRectExForDpiFunction>("AdjustWindowRectExForDpi");
    SystemParametersInfoForDpiFunction systemParametersInfoForDpi =
        User32<SystemParametersInfoForDpiFunction>("SystemParametersInfoForDpi");
};

const DpiFunctions& Functions() {
    static const DpiFunctions functions;
    return functions;
}

// The DPI of the whole system: that of the primary monitor when the user
// logged on, which the functions without a DPI answer for.
UINT SystemDpi() {
    static const UINT dpi = [] {
        // Windows 10 answers without the screen's device context, which
        // is a round trip to the window server under Wine.
        if (const auto forSystem = User32<UINT(WINAPI*)()>("GetDpiForSystem")) {
            if (const UINT system = forSystem(); system != 0) return system;
        }
        HDC screen = GetDC(nullptr);
        const int pixels = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
        if (screen != nullptr) ReleaseDC(nullptr, screen);
        // A failed query falls back to 96, so the result is never 0 and can serve as the divisor
        // in MulDiv.
        return pixels > 0 ? static_cast<UINT>(pixels) : kDesignDpi;
    }();
    return dpi;
}

// A cached font: `face` is kept beside the handle so that ReloadFonts can tell whether the
// system's description has changed.
struct Font {
    UINT dpi;
    LOGFONTW face;
    HFONT handle;
};

struct Icons {
    UINT dpi;
    HICON big;
    HICON small;
};

struct DpiObjects {
    std::vector<Font> fonts;
    std::vector<HFONT> replaced;  // deleted when the widget set stops
    std::vector<Icons> icons;
    bool iconEnabled = false;
    bool dpiTold = false;  // a window has been told its DPI (SetWindowDpi)
};

// No lock guards this state, so the functions that use it belong on one thread.
DpiObjects objects;

// The message font's description at that DPI.
bool MessageFace(UINT dpi, LOGFONTW& face) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (const auto forDpi = Functions().systemParametersInfoForDpi) {
        if (!forDpi(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0, dpi)) return false;
        face = metrics.lfMessageFont;
        return true;
    }
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) return false;
    face = metrics.lfMessageFont;
    // The plain call answers for the system's DPI. A height of -12 there at 96 becomes -18 at 144;
    // the sign, which marks a character height, survives the scaling.
    face.lfHeight = MulDiv(face.lfHeight, static_cast<int>(dpi), static_cast<int>(SystemDpi()));
    return true;
}

// The message font at that DPI (no handle where the system gives none:
// FontAt then takes the stock GUI font).
Font MakeFont(UINT dpi) {
    Font font{dpi, {}, nullptr};
    if (MessageFace(dpi, font.face)) font.handle = CreateFontIndirectW(&font.face);
    return font;
}

// Loaded without LR_SHARED, so the handle is the caller's to destroy; ReleaseDpiObjects does it
// for the cached ones.
HICON LoadIconSized(int size) {
    return static_cast<HICON>(LoadImageW(Instance(), L"MAINICON", IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
}

}  // namespace

UINT WindowDpi(HWND window) {
    // The property is looked for only once a window has been told a DPI:
    // each look-up is a round trip to the window server under Wine.
    if (window != nullptr && objects.dpiTold) {
        // A control has no property of its own: the DPI is looked for on its top-level window,
        // which is therefore the one to pass to SetWindowDpi.
        const HWND top = GetAncestor(window, GA_ROOT);
        if (const auto told = reinterpret_cast<UINT_PTR>(GetPropW(top != nullptr ? top : window, kDpiProperty))) {
            return static_cast<UINT>(told);
        }
    }
    if (const auto forWindow = Functions().getDpiForWindow; forWindow != nullptr && window != nullptr) {
        if (const UINT dpi = forWindow(window); dpi != 0) return dpi;
    }
    return SystemDpi();
}

void SetWindowDpi(HWND window, UINT dpi) {
    // A stored 0 would read back as a missing property.
    if (dpi == 0) return;
    objects.dpiTold = true;
    SetPropW(window, kDpiProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(dpi)));
}

// dpiTold stays set, since other windows may still carry the property.
void ForgetWindowDpi(HWND window) { RemovePropW(window, kDpiProperty); }

int Scaled(int pixels, UINT dpi) { return MulDiv(pixels, static_cast<int>(dpi), static_cast<int>(kDesignDpi)); }

int Unscaled(int pixels, UINT dpi) {
    // A DPI of 0 would divide by zero below.
    if (dpi == kDesignDpi || dpi == 0) return pixels;
    const long long design = static_cast<long long>(pixels) * kDesignDpi;
    // Adding dpi - 1 rounds a positive size up: 26 pixels at 120 DPI give 2496 / 120 = 20.8, so
    // 21, which Scaled turns back into 26. The product is 64-bit so that a large size does not
    // overflow.
    return static_cast<int>((design + dpi - 1) / dpi);
}

int SystemMetric(int index, UINT dpi) {
    if (const auto forDpi = Functions().getSystemMetricsForDpi) return forDpi(index, dpi);
    return MulDiv(GetSystemMetrics(index), static_cast<int>(dpi), static_cast<int>(SystemDpi()));
}

RECT FrameAround(const RECT& client, DWORD style, DWORD extendedStyle, UINT dpi) {
    RECT outer = client;
    if (const auto forDpi = Functions().adjustWindowRectExForDpi) {
        if (forDpi(&outer, style, FALSE, extendedStyle, dpi)) return outer;
        // Starts again from the client rectangle, so that nothing a failed call left in `outer` is
        // counted in the frame.
        outer = client;
    }
    AdjustWindowRectEx(&outer, style, FALSE, extendedStyle);
    return outer;
}

HFONT FontAt(UINT dpi) {
    const auto found = std::find_if(objects.fonts.begin(), objects.fonts.end(), [dpi](const Font& font) { return font.dpi == dpi; });
    // A failed font is cached too, with a null handle, and is not tried again until ReloadFonts.
    // The stock font is only returned, never stored, so it is not deleted with the others.
    const HFONT font = found != objects.fonts.end() ? found->handle : objects.fonts.emplace_back(MakeFont(dpi)).handle;
    return font != nullptr ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

HFONT DefaultFont(HWND window) { return FontAt(WindowDpi(window)); }

bool ReloadFonts() {
    bool changed = false;
    for (Font& font : objects.fonts) {
        Font fresh = MakeFont(font.dpi);
        // Comparing raw bytes works because both faces are copied from zeroed metrics, leaving no
        // stray bytes after the font's name. An equal face keeps the old handle, so windows need
        // not be given a new font.
        if (fresh.handle != nullptr && font.handle != nullptr && std::memcmp(&fresh.face, &font.face, sizeof fresh.face) == 0) {
            DeleteObject(fresh.handle);
            continue;
        }
        // The old handle is parked before the entry is overwritten; otherwise nothing would be
        // left to delete it by.
        if (font.handle != nullptr) objects.replaced.push_back(font.handle);
        font = fresh;
        changed = true;
    }
    return changed;
}

HICON ApplicationIconAt(UINT dpi, bool small) {
    // Returns before the cache is touched, so a request made too early leaves no empty entry
    // behind.
    if (!objects.iconEnabled) return nullptr;
    for (const Icons& icons : objects.icons) {
        if (icons.dpi == dpi) return small ? icons.small : icons.big;
    }
    const Icons icons{dpi, LoadIconSized(SystemMetric(SM_CXICON, dpi)), LoadIconSized(SystemMetric(SM_CXSMICON, dpi))};
    objects.icons.push_back(icons);
    return small ? icons.small : icons.big;
}

void SetApplicationIcons(HWND window) {
    const UINT dpi = WindowDpi(window);
    // WM_SETICON does not pass ownership: the window shows the cached handle, which must outlive
    // that use.
    if (HICON big = ApplicationIconAt(dpi, false)) SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(big));
    if (HICON small = ApplicationIconAt(dpi, true)) {
        SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(small));
    }
}

void EnableApplicationIcon() { objects.iconEnabled = true; }

void ReleaseDpiObjects() {
    for (const Font& font : objects.fonts) {
        if (font.handle != nullptr) DeleteObject(font.handle);
    }
    for (HFONT font : objects.replaced) DeleteObject(font);
    for (const Icons& icons : objects.icons) {
        if (icons.big != nullptr) DestroyIcon(icons.big);
        if (icons.small != nullptr) DestroyIcon(icons.small);
    }
    // Also clears iconEnabled and dpiTold, so icons must be enabled again and WindowDpi skips the
    // properties until SetWindowDpi is next called.
    objects = {};
}

}  // namespace toolkit::win32
