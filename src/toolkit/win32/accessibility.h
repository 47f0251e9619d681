// What a screen reader is told on Win32 (accessibility.cpp): the names,
// descriptions and roles annotated on the program's windows, and the events
// that tell a reader something changed.
#pragma once

#include <string>

#include "toolkit/win32/api.h"

namespace toolkit::win32 {

// The annotations are kept from the start of the widget set and handed to
// the annotation service when a reader first asks an annotated window for
// its object; the service stops with the widget set. Without it (a system
// that lacks it) the annotations are left out and the system's own names stay.
void StartAccessibility();
void StopAccessibility();
enum class Annotation { Name, Description };
// Sets the name or description of the window's accessible object; an empty
// text removes the annotation, so that the system's own value shows again.
void Annotate(HWND window, Annotation what, const std::string& text);
void Annotate(HWND window, Annotation what, const std::wstring& text);
// Gives the window's accessible object the role of static text.
void AnnotateAsStaticText(HWND window);
// Removes every annotation of the window (before it is destroyed).
void ClearAnnotations(HWND window);
// A reader asks one of the program's windows for its object (WM_GETOBJECT):
// the annotations kept so far go to the service before the window answers.
void AccessibleObjectAsked();
// Tells a screen reader that the name of the window's object changed.
void NotifyNameChanged(HWND window);
// Makes the control a polite live region and tells a reader that it changed:
// Narrator and NVDA then speak its name.
void NotifyLiveRegionChanged(HWND window);

}  // namespace toolkit::win32
