// What a screen reader gets for the layer's own edit control: an accessible
// object of role text whose value is the edit's text (WM_GETTEXT) and whose
// other properties (state, place, focus, parent, navigation) are the system's
// standard ones for the window. Name and description come from the
// annotations, as for every control (accessibility.cpp); the caret is the
// system caret, which the system reports by itself.
#pragma once

#include "toolkit/win32/common.h"

namespace toolkit::win32 {

// The answer to WM_GETOBJECT for the client object of an edit window, or 0
// where oleacc is missing (the system's default object stays).
LRESULT EditAccessibleObject(HWND edit, WPARAM wParam, LPARAM lParam);

}  // namespace toolkit::win32
