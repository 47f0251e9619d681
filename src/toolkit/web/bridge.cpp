#include "toolkit/web/bridge.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

// Each EM_JS body hands its arguments to the page script, decoding texts
// from the module's memory by their length; those that do more (the
// start, and the texts that come from the page) say so beside them.
// (HEAPU8 and HEAP32 are the glue's current views of the memory.)

// When main returns after having waited (Asyncify), the runtime's own
// start-up code is long done and would not end the program: so it is ended
// here with main's code, by the runtime's exit (static destructors, then
// onExit), as a process ends. An exit() inside main ends it as an ExitStatus.
EM_JS(void, toolkit_start_page, (const char* title, int size), {
    ToolkitPage.start(ToolkitPage.decode(HEAPU8, title, size));
    Asyncify.whenDone().then(code => exit(code)).catch(error => {
        if (!(error instanceof ExitStatus)) throw error;
    });
});
EM_JS(void, toolkit_stop_page, (), { ToolkitPage.stop(); });
// A text from the page goes into memory of the program's allocator, which
// the caller frees; HEAPU8 is read after the allocation, which may grow the memory.
EM_JS(char*, toolkit_program_path, (int* size), {
    const bytes = ToolkitPage.encode(ToolkitPage.programPath());
    const text = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, text);
    HEAP32[size >> 2] = bytes.length;
    return text;
});
EM_JS(void, toolkit_show_application_icon, (), { ToolkitPage.showApplicationIcon(); });
// The kind is the return value and the handle goes out through the pointer. A pointer is a byte
// address while HEAP32 counts in ints, hence the shift: address 1024 is index 256. HEAP32 is
// looked up after the await, so the view is the current one when the program resumes.
EM_ASYNC_JS(int, toolkit_wait_for_event, (int* handle), {
    const event = await ToolkitPage.nextEvent();
    HEAP32[handle >> 2] = event.handle;
    return event.kind;
});

// The program's start is cut into tasks of a few milliseconds, so that the
// page stays responsive on a slow phone: while the windows are being made,
// placing a control, sizing or naming a window and showing it ask whether
// the current task has run long enough and, if so, let the page run before
// the start goes on (page.js: startUpSliceOver; Asyncify unwinds to the browser).
EM_JS(int, toolkit_start_up_slice_over, (), { return ToolkitPage.startUpSliceOver() ? 1 : 0; });
EM_ASYNC_JS(void, toolkit_let_the_page_run, (), { await ToolkitPage.letThePageRun(); });

EM_JS(int, toolkit_create_window, (), { return ToolkitPage.createWindow(); });
EM_JS(void, toolkit_name_window, (int window, const char* name, int size), {
    ToolkitPage.nameWindow(window, ToolkitPage.decode(HEAPU8, name, size));
});
EM_JS(void, toolkit_set_window_caption, (int window, const char* caption, int size), {
    ToolkitPage.setWindowCaption(window, ToolkitPage.decode(HEAPU8, caption, size));
});
EM_JS(void, toolkit_set_client_size, (int window, int width, int height), {
    ToolkitPage.setClientSize(window, width, height);
});
// Array.from copies the handles out: the subarray alone is a view of the program's memory, whose
// contents change once the caller frees its list. With the list at byte 2048 and a count of 3,
// elements 512 to 514 are copied; a count of 0 gives an empty array.
EM_JS(void, toolkit_set_tab_order, (int window, const int* handles, int count), {
    ToolkitPage.setTabOrder(window, Array.from(HEAP32.subarray(handles >> 2, (handles >> 2) + count)));
});
EM_JS(void, toolkit_show_window, (int window, int shown), { ToolkitPage.showWindow(window, shown !== 0); });

EM_JS(int, toolkit_create_control, (int kind, int window, const char* name, int size), {
    return ToolkitPage.createControl(kind, window, ToolkitPage.decode(HEAPU8, name, size));
});
EM_JS(void, toolkit_remove_element, (int handle), { ToolkitPage.removeElement(handle); });
EM_JS(void, toolkit_set_bounds, (int handle, int left, int top, int width, int height), {
    ToolkitPage.setBounds(handle, left, top, width, height);
});
// One import serves both texts: description is 0 for the accessible name and 1 for the
// description.
EM_JS(void, toolkit_set_accessible_text, (int handle, int description, const char* text, int size), {
    ToolkitPage.setAccessibleText(handle, description !== 0, ToolkitPage.decode(HEAPU8, text, size));
});

// The length goes out through size because no terminator is written. The spare byte keeps the
// allocation above zero bytes when the edit is empty.
EM_JS(char*, toolkit_edit_text, (int edit, int* size), {
    const bytes = ToolkitPage.encode(ToolkitPage.editText(edit));
    const text = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, text);
    HEAP32[size >> 2] = bytes.length;
    return text;
});
EM_JS(void, toolkit_set_edit_text, (int edit, const char* text, int size), {
    ToolkitPage.setEditText(edit, ToolkitPage.decode(HEAPU8, text, size));
});
EM_JS(int, toolkit_edit_preferred_height, (int edit), { return ToolkitPage.editPreferredHeight(edit); });

EM_JS(void, toolkit_measure_label_text, (int label, const char* text, int size, int* measured), {
    const extent = ToolkitPage.measureLabelText(label, ToolkitPage.decode(HEAPU8, text, size));
    HEAP32[measured >> 2] = extent.width;
    HEAP32[(measured >> 2) + 1] = extent.height;
});
EM_JS(void, toolkit_measure_button_caption, (int button, const char* text, int size, int* measured), {
    const extent = ToolkitPage.measureButtonCaption(button, ToolkitPage.decode(HEAPU8, text, size));
    HEAP32[measured >> 2] = extent.width;
    HEAP32[(measured >> 2) + 1] = extent.height;
});
EM_JS(void, toolkit_set_label_caption, (int label, const char* caption, int size, int spoken), {
    ToolkitPage.setLabelCaption(label, ToolkitPage.decode(HEAPU8, caption, spoken),
                                ToolkitPage.decode(HEAPU8, caption + spoken, size - spoken));
});
EM_JS(void, toolkit_set_label_look, (int label, int box, int text, int rightToLeft, int mirrored), {
    ToolkitPage.setLabelLook(label, box, text, rightToLeft !== 0, mirrored !== 0);
});
EM_JS(void, toolkit_make_label_an_output, (int label), { ToolkitPage.makeLabelAnOutput(label); });
EM_JS(void, toolkit_announce, (int window, const char* text, int size), {
    ToolkitPage.announce(window, ToolkitPage.decode(HEAPU8, text, size));
});
EM_JS(void, toolkit_set_edit_focus_selection, (int edit, int byPointer, int otherwise), {
    ToolkitPage.setEditFocusSelection(edit, byPointer !== 0, otherwise !== 0);
});
EM_JS(void, toolkit_set_button_caption, (int button, const char* caption, int size), {
    ToolkitPage.setButtonCaption(button, ToolkitPage.decode(HEAPU8, caption, size));
});
EM_JS(void, toolkit_set_button_pushed, (int button, int pushed), { ToolkitPage.setButtonPushed(button, pushed); });
EM_JS(void, toolkit_current_scheme_colors, (int* colors), {
    const scheme = ToolkitPage.schemeColors();
    HEAP32[colors >> 2] = scheme.face;
    HEAP32[(colors >> 2) + 1] = scheme.windowText;
    HEAP32[(colors >> 2) + 2] = scheme.highlightText;
});
EM_ASYNC_JS(int, toolkit_show_error_box, (const char* caption, int captionSize, const char* text, int textSize, int owner,
                                           const char* names, int namesSize), {
    // The icon's name and the buttons' texts, one a line.
    const [iconName, ok, cancel] = ToolkitPage.decode(HEAPU8, names, namesSize).split('\n');
    const answer = await ToolkitPage.showErrorBox(ToolkitPage.decode(HEAPU8, caption, captionSize),
                                                  ToolkitPage.decode(HEAPU8, text, textSize), owner,
                                                  { iconName, ok, cancel });
    return answer ? 1 : 0;
});

namespace toolkit::web::js {

namespace {

// Counts bytes, not characters: "И" is one letter but gives 2. The length has to travel with the
// pointer because a string_view need not end in a zero byte.
int Size(std::string_view text) { return static_cast<int>(text.size()); }

// A text the page script wrote into memory it allocated: taken over and freed.
std::string TakeText(char* bytes, int size) {
    // Ownership is taken before the string is built, so the memory is freed even if building it
    // throws.
    const std::unique_ptr<char, decltype(&std::free)> owned(bytes, &std::free);
    // Building by length needs no terminator and keeps zero bytes inside the text.
    return std::string(bytes, static_cast<std::size_t>(size));
}

// One byte a channel, red highest: red 255, green 128, blue 0 gives 0xFF8000. The result is never
// negative, which leaves -1 free to mean no colour.
int Packed(Rgb colour) { return (colour.red << 16) | (colour.green << 8) | colour.blue; }

// The inverse of Packed: 0x336699 gives red 51, green 102, blue 153. The masks drop any bits above
// the three channels.
Rgb Unpacked(int packed) {
    return {static_cast<std::uint8_t>((packed >> 16) & 0xFF), static_cast<std::uint8_t>((packed >> 8) & 0xFF),
            static_cast<std::uint8_t>(packed & 0xFF)};
}

int CreateControl(ControlKind kind, int window, std::string_view name) {
    return toolkit_create_control(static_cast<int>(kind), window, name.data(), Size(name));
}

// Where the start may let the page run: after a step of making the
// windows, or before the first is shown. The callers hold nothing the page
// could change meanwhile (its listeners only post events), and are
// instrumented by Asyncify.
void MayLetThePageRun() {
    if (toolkit_start_up_slice_over() != 0) toolkit_let_the_page_run();
}

}  // namespace

void StartPage(std::string_view title) { toolkit_start_page(title.data(), Size(title)); }
void StopPage() { toolkit_stop_page(); }

std::string ProgramPath() {
    int size = 0;
    // The call stands in its own statement because it fills size. Nested in TakeText's arguments,
    // size could be read first, while still 0.
    char* bytes = toolkit_program_path(&size);
    return TakeText(bytes, size);
}

void ShowApplicationIcon() { toolkit_show_application_icon(); }

// The number is cast to EventKind unchecked; the buttons, labels and windows ignore a kind they do
// not handle.
Event WaitForEvent() {
    int handle = 0;
    const int kind = toolkit_wait_for_event(&handle);
    return {static_cast<EventKind>(kind), handle};
}

int CreateWindow() { return toolkit_create_window(); }
void NameWindow(int window, std::string_view name) { toolkit_name_window(window, name.data(), Size(name)); }
void SetWindowCaption(int window, std::string_view caption) {
    toolkit_set_window_caption(window, caption.data(), Size(caption));
    MayLetThePageRun();
}
void SetClientSize(int window, int width, int height) {
    toolkit_set_client_size(window, width, height);
    MayLetThePageRun();
}
void SetTabOrder(int window, const int* handles, int count) { toolkit_set_tab_order(window, handles, count); }
void ShowWindow(int window, bool shown) {
    if (shown) MayLetThePageRun();
    toolkit_show_window(window, shown ? 1 : 0);
}

int CreateEdit(int window, std::string_view name) { return CreateControl(ControlKind::Edit, window, name); }
int CreateLabel(int window, std::string_view name) { return CreateControl(ControlKind::Label, window, name); }
int CreateButton(int window, std::string_view name) { return CreateControl(ControlKind::Button, window, name); }
void RemoveElement(int handle) { toolkit_remove_element(handle); }
void SetBounds(int handle, const TRect& bounds) {
    toolkit_set_bounds(handle, bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    MayLetThePageRun();
}
void SetAccessibleName(int handle, std::string_view name) {
    toolkit_set_accessible_text(handle, 0, name.data(), Size(name));
}
void SetAccessibleDescription(int handle, std::string_view description) {
    toolkit_set_accessible_text(handle, 1, description.data(), Size(description));
}

std::string EditText(int edit) {
    int size = 0;
    char* bytes = toolkit_edit_text(edit, &size);
    return TakeText(bytes, size);
}
void SetEditText(int edit, std::string_view text) { toolkit_set_edit_text(edit, text.data(), Size(text)); }
int EditPreferredHeight(int edit) { return toolkit_edit_preferred_height(edit); }

TSize MeasureLabelText(int label, std::string_view text) {
    int measured[2] = {0, 0};
    toolkit_measure_label_text(label, text.data(), Size(text), measured);
    return {measured[0], measured[1]};
}
TSize MeasureButtonCaption(int button, std::string_view text) {
    int measured[2] = {0, 0};
    toolkit_measure_button_caption(button, text.data(), Size(text), measured);
    return {measured[0], measured[1]};
}
void SetLabelCaption(int label, std::string_view caption, std::size_t spokenBytes) {
    toolkit_set_label_caption(label, caption.data(), Size(caption), static_cast<int>(spokenBytes));
}
void SetLabelLook(int label, const Rgb* box, Rgb text, bool rightToLeft, bool mirrored) {
    toolkit_set_label_look(label, box != nullptr ? Packed(*box) : -1, Packed(text), rightToLeft ? 1 : 0, mirrored ? 1 : 0);
}
void MakeLabelAnOutput(int label) { toolkit_make_label_an_output(label); }
void Announce(int window, std::string_view text) { toolkit_announce(window, text.data(), Size(text)); }
void SetEditFocusSelection(int edit, bool byPointer, bool otherwise) {
    toolkit_set_edit_focus_selection(edit, byPointer ? 1 : 0, otherwise ? 1 : 0);
}

void SetButtonCaption(int button, std::string_view caption) {
    toolkit_set_button_caption(button, caption.data(), Size(caption));
}

void SetButtonPushed(int button, bool pushed) { toolkit_set_button_pushed(button, pushed ? 1 : 0); }

native::SchemeColors CurrentSchemeColors() {
    int colors[3] = {0, 0, 0};
    toolkit_current_scheme_colors(colors);
    return {Unpacked(colors[0]), Unpacked(colors[1]), Unpacked(colors[2])};
}

// Returns only once the box is answered. An owner of 0 stands for no owning window.
bool ShowErrorBox(std::string_view caption, std::string_view text, int owner, std::string_view names) {
    return toolkit_show_error_box(caption.data(), Size(caption), text.data(), Size(text), owner, names.data(), Size(names)) != 0;
}

}  // namespace toolkit::web::js
