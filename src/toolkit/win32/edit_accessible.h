// What a screen reader gets for the layer's own edit control: an accessible
// object of role text whose value is the edit's text (WM_GETTEXT) and whose
// other properties (state, place, focus, parent, navigation) are the system's
// standard ones for the window. Its name and description are the layer's
// (the annotations carry the same where the system has them, as for every
// control: accessibility.cpp), so that a reader hears them on a system
// whose annotations do not reach an object of the program's own; the caret
// is the system caret, which the system reports by itself.
#pragma once

#include <string>

#include "toolkit/win32/api.h"

namespace toolkit::win32 {

// The answer to WM_GETOBJECT for the client object of an edit window, or 0
// where oleacc is missing (the system's default object stays).
LRESULT EditAccessibleObject(HWND edit, WPARAM wParam, LPARAM lParam, const std::wstring& name,
                             const std::wstring& description);

}  // namespace toolkit::win32
