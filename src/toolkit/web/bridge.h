// Every call from the web back end into JavaScript, in one place: each is a
// thin function over the page script (page.js), which owns the elements.
// Elements are known by the handle the page script gives them. Texts cross
// as UTF-8 bytes with their length, so that nothing in them is cut short
// or read as markup on the way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "toolkit/contrast.h"
#include "toolkit/native.h"
#include "toolkit/types.h"
#include "toolkit/web/page_numbers.h"

namespace toolkit::web::js {

// What the page posts to the event loop (EventKind) and the controls it
// makes (ControlKind): numbers the page script shares, written for both
// from page/numbers.json at build time.
struct Event {
    EventKind kind;
    int handle;  // the element the event is for; 0 for the whole page
};

// The page: started with the program's title, stopped at the end.
void StartPage(std::string_view title);
void StopPage();
// The path of the program's script in the site (UTF-8), such as "/project1.js".
std::string ProgramPath();
// The application icon: the site's icon files in their sizes.
void ShowApplicationIcon();

// Waits (Asyncify) until the page has an event, and takes it from the queue.
Event WaitForEvent();

// While the program starts, SetWindowCaption, SetClientSize, ShowWindow
// and SetBounds may let the page run before they return (Asyncify) when
// the start has kept the page busy for a while: their callers are
// instrumented, and hold nothing the page could change.

// A window: its frame, title bar and client area; hidden until shown.
int CreateWindow();
// The window's element takes the form's name as its id, its parts ids
// after it (name + "Caption", "Close", "Client").
void NameWindow(int window, std::string_view name);
void SetWindowCaption(int window, std::string_view caption);
void SetClientSize(int window, int width, int height);
void SetTabOrder(int window, const int* handles, int count);
// Shown: the first control in tab order gets the focus.
void ShowWindow(int window, bool shown);

// A control's element on its window's client area.
int CreateEdit(int window, std::string_view name);
int CreateLabel(int window, std::string_view name);
int CreateButton(int window, std::string_view name);
void RemoveElement(int handle);
void SetBounds(int handle, const TRect& bounds);
void SetAccessibleName(int handle, std::string_view name);
void SetAccessibleDescription(int handle, std::string_view description);

std::string EditText(int edit);
void SetEditText(int edit, std::string_view text);
// The height of the field as drawn in its font: its line, padding and border.
int EditPreferredHeight(int edit);
// Whether the edit selects its whole text when the focus comes by the
// pointer, and when it comes otherwise (the keyboard, the window's first focus).
void SetEditFocusSelection(int edit, bool byPointer, bool otherwise);

// The size of a caption as one line as the label draws it (its font, size
// and spacing as the reader's settings make them), blanks and the ink
// beyond the glyphs' advance included, rounded up.
TSize MeasureLabelText(int label, std::string_view text);
// The size a button needs for its caption as one line, as it draws it: the
// text, its padding and its border (the focus ring is drawn over the
// border), rounded up.
TSize MeasureButtonCaption(int button, std::string_view text);
// The caption; the part a screen reader hears is its first `spokenBytes`
// bytes. Of an output (MakeLabelAnOutput) only the rest: its spoken part is
// the live region's, set by AnnounceLabel.
void SetLabelCaption(int label, std::string_view caption, std::size_t spokenBytes);
// The box (or none) and the text colour, and the reading order.
void SetLabelLook(int label, const Rgb* box, Rgb text, bool rightToLeft, bool mirrored);
// The label shows a value: an output, named by what it is and what it
// shows (SetAccessibleName), whose changes the window announces together.
void MakeLabelAnOutput(int label);
// Tells a screen reader the window's results after a click, once (a live region).
void Announce(int window, std::string_view text);

void SetButtonCaption(int button, std::string_view caption);
// Shows the button pushed down, or up again.
void SetButtonPushed(int button, bool pushed);

// The colours of the page's current scheme that labels are drawn with.
native::SchemeColors CurrentSchemeColors();

// Opens the modal error box and waits (Asyncify) for its answer: true for
// OK. `names`: the icon's accessible name, OK's and Cancel's texts, each
// ended by a line feed but the last.
bool ShowErrorBox(std::string_view caption, std::string_view text, int owner, std::string_view names);

}  // namespace toolkit::web::js
