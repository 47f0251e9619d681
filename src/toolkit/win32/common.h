// What the Win32 back end's files used to share through one header, now each
// in a header of its own: the API and text across it (api.h), what a
// screen reader is told (accessibility.h), the controls made from system
// window classes (child_control.h), the DPI and the fonts (dpi.h), the
// application window and the guard (widget_set.h), and the forms' windows
// (window.h). Include the one a file needs; this one includes them all.
#pragma once

#include "toolkit/win32/accessibility.h"
#include "toolkit/win32/api.h"
#include "toolkit/win32/child_control.h"
#include "toolkit/win32/dpi.h"
#include "toolkit/win32/widget_set.h"
#include "toolkit/win32/window.h"
