// The editing model of a single-line text field, with no widget set: the
// text, the cursor and the selection, the undo history and how it groups
// edits into steps, the moves by character and word, and what a screen
// reader must be told of each change, in the order it is to hear it. The
// widget above it (qt/line_editor.h) takes keys, mouse and input methods,
// lays out, paints and hands the reader's notes on.
//
// Texts are UTF-16 and every position counts its code units. The steps and
// notes follow QLineEdit's, which is the reference the widget is compared with.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/editing/reader_note.h"
#include "toolkit/editing/unicode_facts.h"

namespace toolkit::editing {

// What the model tells the widget above it.
class LineModelListener {
public:
    // Whether a reader listens at all: notes are only made when one does.
    virtual bool ReaderListens() const = 0;
    virtual void Tell(const ReaderNote& note) = 0;
    // The text, the cursor or the selection changed: lay out and paint again.
    virtual void Changed() = 0;

protected:
    ~LineModelListener() = default;
};

class LineModel {
public:
    LineModel(const UnicodeFacts& facts, LineModelListener& listener) : facts_(facts), listener_(listener) {}

    const std::u16string& Text() const { return text_; }
    int Size() const { return static_cast<int>(text_.size()); }
    int Cursor() const { return cursor_; }
    int Anchor() const { return anchor_; }
    bool HasSelection() const { return anchor_ != cursor_; }
    int SelectionStart() const;  // -1 without a selection
    int SelectionEnd() const;    // -1 without a selection
    std::u16string SelectedText() const;
    // Whether the text reads right to left; none when it is empty, and the field's own direction holds.
    std::optional<bool> RightToLeft() const;

    // Replaces the whole text, puts the cursor at its end and forgets the undo history.
    void SetText(std::u16string text);

    // The cursor to `position` (clamped to the text), selecting from the anchor with `select`.
    void MoveCursor(int position, bool select);
    // Selects [start, start + length), clamped to the text, with the cursor at its end.
    void SetSelection(int start, int length);
    // The anchor and cursor as given; `marked` tells a reader of the selection even if it stays.
    void SetSelectionAndCursor(int anchor, int cursor, bool marked = false);
    void SelectAll();
    void Deselect();

    // How the arrows go in a right-to-left text: Right towards the text's
    // start, as QLineEdit moves (the default); or, as the system's EDIT
    // moves in a field that reads left to right, Right always towards the
    // text's end, whatever the text's direction.
    enum class ArrowOrder { Reading, Logical };
    void SetArrowOrder(ArrowOrder order) { arrowOrder_ = order; }

    // The arrows, in the arrow order: in reading order, in a right-to-left
    // text Right goes towards the text's start. Without `select` and with a selection, `toSelectionEdge`
    // ends the selection at its edge (X11 and macOS) instead of moving a
    // character from the cursor (Windows); either way the edge is the
    // selection's end for Right and its start for Left, in the text's order.
    void CharacterRight(bool select, bool toSelectionEdge);
    void CharacterLeft(bool select, bool toSelectionEdge);
    void WordRight(bool select);
    void WordLeft(bool select);

    // Typing: replaces the selection or inserts at the cursor, and goes on
    // with the step of the typing before it.
    void Type(std::u16string_view text);
    // Puts in what comes at once (a paste, a drop): a step of its own.
    void Insert(std::u16string_view text);
    void Backspace();  // the selection, or the code point before the cursor
    void Delete();     // the selection, or the character after the cursor
    void DeleteWordBackward();  // the selection, or back to the start of the word
    void DeleteWordForward();   // the selection, or on to the start of the next word
    // To the line's end, and the whole line: what was taken out, for the clipboard.
    std::u16string DeleteToEndOfLine();
    std::u16string DeleteLine();
    void RemoveSelected();

    void Undo();
    void Redo();
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }

    // A double click at `position`: the word there without the blanks after it.
    void SelectWordAt(int position);
    // A drag to `position`: after a double click by whole words, else by characters.
    void ExtendSelectionTo(int position);
    void ForgetSelectedWord() { wordStart_ = wordEnd_ = -1; }

    // Input from an input method. `replacesSelection`: it brings anything (a
    // new composition too), which takes the selection's place. `commits`: the
    // text [cursor + replacementStart, + replacementLength) is replaced by
    // `commit`, told to a reader as one change.
    void InputMethod(bool replacesSelection, bool commits, int replacementStart, int replacementLength,
                     std::u16string_view commit);

    // The moves themselves, for the widget's layout and mouse.
    int NextCharacter(int position) const;
    int PreviousCharacter(int position) const;
    int NextWordStart(int position) const;
    int PreviousWordStart(int position) const;
    int ClusterStartAtOrBefore(int position) const;

private:
    // The undo history, in steps as QLineEdit takes them back: a run of typing,
    // of Backspace or of Delete, or a removed selection with what was typed
    // over it. A step ends where the cursor or the selection is moved, or the
    // kind of edit changes; a paste is a step of its own. Undo puts back the
    // cursor and selection from before the step; redo those from before the
    // next step, or, for the last one, from after it.
    enum class EditKind { Typing, Backspace, Delete, Selection };
    // One replacement within a step: at position, `removed` was taken out and
    // `inserted` code units put in. The inserted text itself is not kept while
    // it is in the line; undo keeps it in `taken` for redo.
    struct Edit {
        int position;
        std::u16string removed;
        int inserted;
        std::u16string taken;
    };
    struct Step {
        std::vector<Edit> edits;
        EditKind last;
        int cursorBefore, anchorBefore, cursorAfter, anchorAfter;
    };

    void Replace(int position, int length, std::u16string_view text, EditKind kind);
    // Selects from anchor to cursor, a step of its own, and removes it, as
    // QLineEdit's word deletions do; a line deletion also hands back what it
    // took, for the clipboard (Ctrl+K, Ctrl+U).
    std::u16string RemoveRange(int anchor, int cursor, bool lineDeletion);
    void InsertTyped(std::u16string_view text, EditKind kind);
    void TellReader(int cursorBefore, bool caretFirst);
    void RestoreAfterHistory(int cursor, int anchor);
    void Tell(ReaderNote note) { listener_.Tell(note); }
    void TextChanged();

    const UnicodeFacts& facts_;
    LineModelListener& listener_;
    std::u16string text_;
    int cursor_ = 0;
    int anchor_ = 0;
    std::vector<Step> undo_, redo_;
    bool separate_ = false;        // the next edit starts a new step
    bool selectionDirty_ = false;  // a reader is still to be told of the selection
    int changeDepth_ = 0;          // within a change of several edits, told as one
    int wordStart_ = -1, wordEnd_ = -1;  // the word a double click selected
    mutable std::optional<bool> rightToLeft_;  // the text's direction, once known
    ArrowOrder arrowOrder_ = ArrowOrder::Reading;

    // Whether the arrows go against the text's order.
    bool ArrowsReversed() const;
};

}  // namespace toolkit::editing
