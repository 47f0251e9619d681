// The screen's resolution on Win32. The program is per-monitor DPI aware
// (its manifest), so the system stretches none of its windows: each window
// draws itself at the DPI of the monitor it is on. What the layer gives in
// pixels (places and sizes of a form and its controls, the error box's
// margins and buttons) is meant at 96 DPI, as Qt's device-independent
// pixels are, and is scaled here by the window's DPI / 96. The message font
// and the application icon are kept for each DPI that a window has had.
// The functions that take a DPI came with Windows 10 (1607); they are looked
// up at run time, and without them every window has the system's DPI.
#pragma once

#include "toolkit/win32/api.h"

namespace toolkit::win32 {

// The DPI that the layer's pixels are meant at.
inline constexpr UINT kDesignDpi = 96;

// The DPI of the monitor the window is on (the system's DPI where the
// system knows no other): the DPI that the system last told its top-level
// window in WM_DPICHANGED, else the system's answer for it.
UINT WindowDpi(HWND window);
// Keeps the DPI of WM_DPICHANGED for the top-level window and its controls,
// so that the layout follows the message itself (GetDpiForWindow answers the
// same on Windows once the message arrives).
void SetWindowDpi(HWND window, UINT dpi);
// Removes what SetWindowDpi kept (before the window is destroyed).
void ForgetWindowDpi(HWND window);

// Layer pixels at that DPI, rounded to the nearest pixel: the identity at 96 DPI.
int Scaled(int pixels, UINT dpi);
// Pixels measured at that DPI in layer pixels, rounded up, so that the
// measured thing still fits when scaled back.
int Unscaled(int pixels, UINT dpi);

// GetSystemMetrics at that DPI.
int SystemMetric(int index, UINT dpi);

// The window rectangle around a client rectangle, for a window of that
// style at that DPI (AdjustWindowRectEx).
RECT FrameAround(const RECT& client, DWORD style, DWORD extendedStyle, UINT dpi);

// The system's message font at that DPI (the default font of every window
// and control), made once for each DPI.
HFONT FontAt(UINT dpi);
// The default font of every window and control: the system's message font
// at the window's DPI.
HFONT DefaultFont(HWND window);
// Reads the message font again after a change of the system's settings;
// true when it changed. The fonts it replaces stay valid until the widget
// set stops, so that a window still showing one never draws with a deleted
// font.
bool ReloadFonts();

// The application icon at that DPI, in the size the system uses there for
// large or small icons, loaded from the group icon MAINICON the first time
// it is asked for; nothing before LoadApplicationIcon.
HICON ApplicationIconAt(UINT dpi, bool small);
// Gives the window the application icon at its DPI, large and small.
void SetApplicationIcons(HWND window);
// Allows the application icon from now on (LoadApplicationIcon).
void EnableApplicationIcon();

// Deletes the fonts and icons (when the widget set stops).
void ReleaseDpiObjects();

}  // namespace toolkit::win32
