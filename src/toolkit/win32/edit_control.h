// The layer's edit on Win32: a single-line field of its own on the line
// editor's model (editing/line_model.h), which selects its whole text when
// the focus comes as its TEdit's rule says. It lays out and paints only the
// part of the line that shows (editing/shown_part.h, through Uniscribe where
// a complex script shows), so that a line of any length costs as much as a
// short one: Wine's EDIT analyses its whole text for bidirectional
// reordering on every change and every paint, in time that grows with the
// square of a run of digits (some 20 s for a pasted 100,000 digits).
//
// The class is one; its jobs are in files of their own:
//   edit.cpp            the window: messages, keys, mouse, the focus
//   edit_layout.cpp     which part of the line shows, where positions and
//                       points meet, painting, the frame, the caret
//   edit_clipboard.cpp  cut, copy and paste, and the text handed out
//   edit_menu.cpp       the context menu
//   edit_accessible.cpp the accessible object a reader gets
//   edit_uia_provider.cpp  UI Automation's Edit with the Value and Text
//                       patterns, read through EditAutomationSource
#pragma once

#include <string>
#include <vector>

#include "toolkit/editing/line_model.h"
#include "toolkit/editing/single_undo.h"
#include "toolkit/win32/child_control.h"
#include "toolkit/win32/edit_uia_provider.h"

namespace toolkit::win32 {

// The pixel the system's single-line edit keeps between its client edge and its margins.
inline constexpr int kInnerEdge = 1;

class EditControl : public NativeChild<native::Edit>,
                    private editing::LineModelListener,
                    private EditAutomationSource {
public:
    explicit EditControl(HWND parent);
    ~EditControl() override;

    std::string Text() const override;
    void SetText(const std::string& text) override;
    // In layer pixels: the height at the edit's DPI scaled back to 96 DPI.
    int PreferredHeight() const override;
    void SetFocusSelection(const native::FocusSelection& rule) override { focusSelection_ = rule; }
    void SetAutoSize(bool fitsFont) override { autoSize_ = fitsFont; }
    // Annotated as every control is, and kept for the edit's own object.
    void SetAccessibleName(const std::string& name) override;
    void SetAccessibleDescription(const std::string& description) override;

protected:
    // An auto-sized edit is exactly as high as its font needs at its DPI.
    SIZE SizeAt(UINT dpi) const override;
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // --- the model's listener (edit.cpp)
    bool ReaderListens() const override { return true; }
    void Tell(const editing::ReaderNote& note) override;
    void Changed() override;

    // --- messages (edit.cpp)
    LRESULT Answer(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT TextMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& answered);
    void Notify(WORD code);
    void SendNotes();
    void SelectAll();
    void SetSelection(int start, int end);
    // The system edit's editing, as its messages and keys do it: each is an
    // edit the one level of undo records (or, without `canUndo`, forgets it).
    bool Editable() const { return !readOnly_; }
    void ReplaceSelection(std::u16string_view text, bool canUndo, bool withinLimit);
    void Undo();
    void Clear();
    void SetReadOnly(bool readOnly);
    void SetLimit(WPARAM limit);
    void SetMargins(WPARAM which, LPARAM margins);

    // --- the focus, keys and mouse (edit.cpp)
    LRESULT FocusCame();
    LRESULT FocusWent();
    bool KeyDown(WPARAM key);
    void Character(wchar_t character);
    void TypeWithinLimit(std::u16string_view typed);
    LRESULT Press(LPARAM lParam, bool extend);
    LRESULT DoublePress(LPARAM lParam);
    LRESULT Drag(LPARAM lParam);

    // --- layout (edit_layout.cpp): the part of the line from first_ that fills the field
    int HeightAt(UINT dpi) const;
    // The rectangle the text stands in, in client pixels: where the system's
    // edit of the same size and font puts its line (EditFormatRect).
    RECT TextRect() const { return textRect_; }
    void MeasureTextRect();
    int Width() const;
    int Reach() const;
    std::vector<int> Extents(int from, int count) const;
    int WidthOf(int from, int to) const;
    int StartFilling(int to, int pixels) const;
    void ScrollToCursor();
    int ShownCount() const;
    int XOf(int position) const;
    LRESULT PositionOf(int position) const;
    int PositionAt(int x) const;
    // What is drawn and measured for [from, from + count): the text, or the password character in its place.
    const wchar_t* Shown(int from, int count, std::wstring& scratch) const;

    // --- the frame, painting, the caret (edit_layout.cpp)
    void OpenTheme();
    void CloseTheme();
    void RedrawFrame();
    LRESULT PaintFrame(WPARAM region);
    void Paint();
    void PlaceCaret();
    void PlaceComposition();

    // --- the clipboard and the text handed out (edit_clipboard.cpp)
    void Copy();
    void Cut();
    void Paste();
    LRESULT CopyText(int from, int to, std::size_t room, LPARAM buffer) const;
    LRESULT CopyLine(LPARAM buffer) const;

    // --- the context menu (edit_menu.cpp)
    void ContextMenu(LPARAM lParam);

    // --- what UI Automation's provider reads (edit_uia_provider.h; edit_layout.cpp)
    HWND AutomationWindow() const override { return Handle(); }
    const std::u16string& AutomationText() const override { return model_.Text(); }
    int AutomationAnchor() const override { return model_.Anchor(); }
    int AutomationCaret() const override { return model_.Cursor(); }
    std::pair<int, int> ShownPositions() const override;
    RECT CharacterBox(int position) const override;
    int PositionAtPoint(POINT client) const override;
    bool AutomationReadOnly() const override { return (GetWindowLongW(Handle(), GWL_STYLE) & ES_READONLY) != 0; }
    bool AutomationFocused() const override { return focused_; }
    std::wstring AutomationName() const override { return accessibleName_; }
    std::wstring AutomationHelp() const override { return accessibleDescription_; }
    int NextCharacterAfter(int position) const override { return model_.NextCharacter(position); }
    int PreviousCharacterBefore(int position) const override { return model_.PreviousCharacter(position); }
    void AutomationSelect(int anchor, int caret) override { model_.SetSelectionAndCursor(anchor, caret); }

    bool autoSize_ = true;
    editing::LineModel model_;
    HFONT font_;
    HANDLE theme_ = nullptr;  // the visual styles' data for an edit, where a theme is active
    RECT textRect_{};
    native::FocusSelection focusSelection_;
    std::wstring accessibleName_;
    std::wstring accessibleDescription_;
    int first_ = 0;  // the first code unit shown
    bool focused_ = false;
    bool mousePress_ = false;
    bool focusSelected_ = false;  // the focus rule selected the whole text
    bool dragging_ = false;
    bool textChanged_ = false;
    bool selectionChanged_ = false;
    wchar_t highSurrogate_ = 0;
    int depth_ = 0;  // messages being answered: the notes go out when the outermost is answered
    bool laidOut_ = false;  // a change waits for the outermost message's end to scroll and paint

    // What programs set, as on the system's edit.
    editing::SingleUndo undo_;
    bool recording_ = true;  // the change under way can be undone
    bool modified_ = false;
    bool readOnly_ = false;
    int limit_ = 0x7FFFFFFE;  // the most code units typing and pasting may bring the text to
    wchar_t passwordChar_ = 0;
    std::wstring cueBanner_;
    bool cueWhileFocused_ = false;
    // The margins left and right of the line in client pixels, or the font's (-1).
    int leftMargin_ = -1, rightMargin_ = -1;
    EditAutomation automation_{*this};  // before the window goes: declared last
};

// Texts of the model as the system's wide strings, and back.
inline std::u16string_view Utf16View(const wchar_t* text, std::size_t length) {
    return {reinterpret_cast<const char16_t*>(text), length};
}
inline const wchar_t* Wide(const std::u16string& text) { return reinterpret_cast<const wchar_t*>(text.c_str()); }

}  // namespace toolkit::win32
