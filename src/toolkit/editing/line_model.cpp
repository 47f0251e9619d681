#include "toolkit/editing/line_model.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <utility>

#include "toolkit/editing/text_moves.h"

namespace toolkit::editing {

namespace {

std::size_t At(int position) { return static_cast<std::size_t>(position); }

}  // namespace

int LineModel::SelectionStart() const { return HasSelection() ? std::min(anchor_, cursor_) : -1; }

int LineModel::SelectionEnd() const { return HasSelection() ? std::max(anchor_, cursor_) : -1; }

std::u16string LineModel::SelectedText() const {
    if (!HasSelection()) return {};
    return text_.substr(At(SelectionStart()), At(SelectionEnd() - SelectionStart()));
}

std::optional<bool> LineModel::RightToLeft() const {
    if (text_.empty()) return std::nullopt;
    if (!rightToLeft_) rightToLeft_ = facts_.ReadsRightToLeft(text_);
    return rightToLeft_;
}

void LineModel::TextChanged() { rightToLeft_.reset(); }

void LineModel::SetText(std::u16string text) {
    if (text.size() > At(INT_MAX)) text.resize(At(INT_MAX));
    std::swap(text_, text);  // `text` is now the old text
    TextChanged();
    const int cursorBefore = cursor_;
    cursor_ = anchor_ = Size();
    undo_.clear();
    redo_.clear();
    separate_ = false;
    // The caret first, then the text, as QLineEdit tells a reader.
    if (listener_.ReaderListens()) {
        if (cursor_ != cursorBefore) Tell(ReaderNote::Caret(cursor_));
        Tell(ReaderNote::Replaced(0, std::move(text), text_));
    }
    listener_.Changed();
}

void LineModel::MoveCursor(int position, bool select) {
    position = std::clamp(position, 0, Size());
    SetSelectionAndCursor(select ? anchor_ : position, position, select);
}

void LineModel::SetSelection(int start, int length) {
    start = std::clamp(start, 0, Size());
    const int end = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{start} + length, 0, Size()));
    SetSelectionAndCursor(start, end);
}

void LineModel::SetSelectionAndCursor(int anchor, int cursor, bool marked) {
    if (anchor == anchor_ && cursor == cursor_ && !marked) return;
    if (anchor != anchor_ || cursor != cursor_) separate_ = true;
    // As QLineEdit's: a move that selects tells the selection even when it
    // stays as it was, a plain one only when a selection goes.
    selectionDirty_ = marked || anchor != cursor || HasSelection();
    const int cursorBefore = cursor_;
    anchor_ = anchor;
    cursor_ = cursor;
    TellReader(cursorBefore, false);
    listener_.Changed();
}

// Selecting tells a reader of the selection even when there is nothing to select, as QLineEdit does.
void LineModel::SelectAll() { SetSelectionAndCursor(0, Size(), true); }

void LineModel::Deselect() { SetSelectionAndCursor(cursor_, cursor_); }

bool LineModel::ArrowsReversed() const {
    return arrowOrder_ == ArrowOrder::Reading && RightToLeft().value_or(false);
}

void LineModel::CharacterRight(bool select, bool toSelectionEdge) {
    const bool reversed = ArrowsReversed();
    if (!select && HasSelection() && toSelectionEdge) return MoveCursor(SelectionEnd(), false);
    MoveCursor(reversed ? PreviousCharacter(cursor_) : NextCharacter(cursor_), select);
}

void LineModel::CharacterLeft(bool select, bool toSelectionEdge) {
    const bool reversed = ArrowsReversed();
    if (!select && HasSelection() && toSelectionEdge) return MoveCursor(SelectionStart(), false);
    MoveCursor(reversed ? NextCharacter(cursor_) : PreviousCharacter(cursor_), select);
}

void LineModel::WordRight(bool select) {
    const bool reversed = ArrowsReversed();
    MoveCursor(reversed ? PreviousWordStart(cursor_) : NextWordStart(cursor_), select);
}

void LineModel::WordLeft(bool select) {
    const bool reversed = ArrowsReversed();
    MoveCursor(reversed ? NextWordStart(cursor_) : PreviousWordStart(cursor_), select);
}

void LineModel::Type(std::u16string_view text) { InsertTyped(text, EditKind::Typing); }

void LineModel::Insert(std::u16string_view text) {
    // What is put in at once, a paste say, is a step of its own.
    separate_ = true;
    InsertTyped(text, EditKind::Typing);
    separate_ = true;
}

void LineModel::InsertTyped(std::u16string_view text, EditKind kind) {
    // One change for the reader: the removal, the insertion, then the selection and the caret.
    const int cursorBefore = cursor_;
    ++changeDepth_;
    if (HasSelection()) {
        const int start = SelectionStart(), end = SelectionEnd();
        Replace(start, end - start, {}, EditKind::Selection);
    }
    Replace(cursor_, 0, text, kind);
    --changeDepth_;
    TellReader(cursorBefore, false);
}

void LineModel::Backspace() {
    if (HasSelection()) return RemoveSelected();
    if (cursor_ == 0) return;
    // A backspace takes one code point back, so that a letter with a mark can be retyped.
    const int start = PreviousCodePoint(text_, cursor_);
    Replace(start, cursor_ - start, {}, EditKind::Backspace);
}

void LineModel::Delete() {
    if (HasSelection()) return RemoveSelected();
    Replace(cursor_, NextCharacter(cursor_) - cursor_, {}, EditKind::Delete);
}

void LineModel::DeleteWordBackward() {
    if (HasSelection()) return RemoveSelected();
    RemoveRange(cursor_, PreviousWordStart(cursor_), false);
}

void LineModel::DeleteWordForward() {
    if (HasSelection()) return RemoveSelected();
    RemoveRange(cursor_, NextWordStart(cursor_), false);
}

std::u16string LineModel::DeleteToEndOfLine() { return RemoveRange(cursor_, Size(), true); }

std::u16string LineModel::DeleteLine() { return RemoveRange(0, Size(), true); }

std::u16string LineModel::RemoveRange(int anchor, int cursor, bool lineDeletion) {
    // An empty range, too, takes the place of the selection, and a reader
    // hears of it: word deletions select by moving, line deletions select a
    // range as long as the text, unless just that is selected, as QLineEdit's do.
    const bool selectedAlready = anchor == anchor_ && cursor == cursor_ && anchor != cursor;
    SetSelectionAndCursor(anchor, cursor, !lineDeletion || (!text_.empty() && !selectedAlready));
    std::u16string taken = lineDeletion ? SelectedText() : std::u16string();
    RemoveSelected();
    return taken;
}

void LineModel::RemoveSelected() {
    if (HasSelection()) Replace(SelectionStart(), SelectionEnd() - SelectionStart(), {}, EditKind::Selection);
}

void LineModel::Replace(int position, int length, std::u16string_view text, EditKind kind) {
    const std::u16string_view inserted = text.substr(0, At(INT_MAX - (Size() - length)));
    if (length == 0 && inserted.empty()) return;
    const int insertedSize = static_cast<int>(inserted.size());
    std::u16string removed = text_.substr(At(position), At(length));
    // A step goes on with the same kind of edit, and after a removed selection with anything typed.
    const bool goesOn = !separate_ && !undo_.empty() && kind != EditKind::Selection &&
                        (undo_.back().last == kind || undo_.back().last == EditKind::Selection);
    if (!goesOn) undo_.push_back({{}, kind, cursor_, anchor_, 0, 0});
    Step& step = undo_.back();
    step.last = kind;
    Edit* last = step.edits.empty() ? nullptr : &step.edits.back();
    if (last != nullptr && removed.empty() && position == last->position + last->inserted) {
        last->inserted += insertedSize;
    } else if (last != nullptr && inserted.empty() && last->inserted == 0 && position + length == last->position) {
        last->removed.insert(0, removed);
        last->position = position;
    } else if (last != nullptr && inserted.empty() && last->inserted == 0 && position == last->position) {
        last->removed.append(removed);
    } else {
        step.edits.push_back({position, removed, insertedSize, {}});
    }
    redo_.clear();
    separate_ = false;
    text_.replace(At(position), At(length), inserted);
    TextChanged();
    if (HasSelection()) selectionDirty_ = true;
    const int cursorBefore = cursor_;
    cursor_ = anchor_ = position + insertedSize;
    step.cursorAfter = step.anchorAfter = cursor_;
    if (listener_.ReaderListens()) {
        if (!removed.empty()) Tell(ReaderNote::Removed(position, std::move(removed)));
        if (!inserted.empty()) Tell(ReaderNote::Inserted(position, std::u16string(inserted)));
    }
    if (changeDepth_ == 0) TellReader(cursorBefore, false);
    listener_.Changed();
}

// After a change: the selection if it changed, then the caret if it moved
// and nothing is selected (a selection note carries the caret), in this
// order, or the other way round (`caretFirst`, as after undo), as QLineEdit tells a reader.
void LineModel::TellReader(int cursorBefore, bool caretFirst) {
    const bool selection = std::exchange(selectionDirty_, false);
    if (!listener_.ReaderListens()) return;
    auto tellCaret = [&] {
        if (cursor_ != cursorBefore && !HasSelection()) Tell(ReaderNote::Caret(cursor_));
    };
    if (caretFirst) tellCaret();
    if (selection) Tell(ReaderNote::Selection(SelectionStart(), SelectionEnd(), cursor_));
    if (!caretFirst) tellCaret();
}

void LineModel::Undo() {
    if (undo_.empty()) return;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    for (auto edit = step.edits.rbegin(); edit != step.edits.rend(); ++edit) {
        edit->taken = text_.substr(At(edit->position), At(edit->inserted));
        text_.replace(At(edit->position), At(edit->inserted), edit->removed);
        if (listener_.ReaderListens()) Tell(ReaderNote::Replaced(edit->position, edit->taken, edit->removed));
    }
    TextChanged();
    redo_.push_back(std::move(step));
    RestoreAfterHistory(redo_.back().cursorBefore, redo_.back().anchorBefore);
}

void LineModel::Redo() {
    if (redo_.empty()) return;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    for (Edit& edit : step.edits) {
        text_.replace(At(edit.position), edit.removed.size(), edit.taken);
        if (listener_.ReaderListens()) Tell(ReaderNote::Replaced(edit.position, edit.removed, edit.taken));
        edit.taken.clear();
    }
    TextChanged();
    // The cursor and selection the next step began with, as QLineEdit redoes them.
    const int cursor = redo_.empty() ? step.cursorAfter : redo_.back().cursorBefore;
    const int anchor = redo_.empty() ? step.anchorAfter : redo_.back().anchorBefore;
    undo_.push_back(std::move(step));
    RestoreAfterHistory(cursor, anchor);
}

// The cursor and selection after undo or redo. The text's change has been
// told already (QLineEdit does not tell it, which leaves a reader behind);
// then the caret and a selection that went, as QLineEdit tells them.
void LineModel::RestoreAfterHistory(int cursor, int anchor) {
    const int cursorBefore = cursor_;
    selectionDirty_ = HasSelection();
    cursor_ = cursor;
    anchor_ = anchor;
    separate_ = true;
    TellReader(cursorBefore, true);
    listener_.Changed();
}

void LineModel::SelectWordAt(int position) {
    // The word that begins at or before the character after the position,
    // without the blanks after it, as QLineEdit selects it.
    const int start = PreviousWordStart(std::min(position + 1, Size()));
    int end = NextWordStart(start);
    while (end > position && end > 0 && facts_.IsSpace(text_[At(end - 1)])) --end;
    wordStart_ = start;
    wordEnd_ = end;
    // To the word's start, then selecting to its end: two moves, as a reader is told of them.
    MoveCursor(start, false);
    MoveCursor(end, true);
}

void LineModel::ExtendSelectionTo(int position) {
    if (wordStart_ >= 0) {
        // After a double click the selection grows by whole words.
        const auto [start, end] = WordAround(text_, position, facts_);
        if (position < wordStart_) SetSelectionAndCursor(wordEnd_, start);
        else SetSelectionAndCursor(wordStart_, std::max(end, wordEnd_));
        return;
    }
    MoveCursor(position, true);
}

void LineModel::InputMethod(bool replacesSelection, bool commits, int replacementStart, int replacementLength,
                            std::u16string_view commit) {
    // A reader is told as QLineEdit tells it: a composition that replaces the
    // selection as a removal; a commit as one change, the removal, the
    // insertion, then the caret and the selection.
    const int cursorBefore = cursor_;
    if (commits) ++changeDepth_;
    if (replacesSelection) RemoveSelected();
    if (!commits) return;
    int start = cursor_, length = 0;
    if (replacementLength > 0 || replacementStart != 0) {
        start = static_cast<int>(std::clamp<std::int64_t>(std::int64_t{cursor_} + replacementStart, 0, Size()));
        length = std::clamp(replacementLength, 0, Size() - start);
    }
    Replace(start, length, commit, EditKind::Typing);
    --changeDepth_;
    TellReader(cursorBefore, true);
}

int LineModel::NextCharacter(int position) const { return editing::NextCharacter(text_, position, facts_); }
int LineModel::PreviousCharacter(int position) const { return editing::PreviousCharacter(text_, position, facts_); }
int LineModel::NextWordStart(int position) const { return editing::NextWordStart(text_, position, facts_); }
int LineModel::PreviousWordStart(int position) const { return editing::PreviousWordStart(text_, position, facts_); }
int LineModel::ClusterStartAtOrBefore(int position) const {
    return editing::ClusterStartAtOrBefore(text_, position, facts_);
}

}  // namespace toolkit::editing
