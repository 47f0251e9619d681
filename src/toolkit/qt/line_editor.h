// A single-line text field that lays out only the part of its text that it
// shows, so that a line of any length costs no more to blink, paint or keep
// than a short one. The text, selection, undo history, moves and what a
// screen reader is told are its model's (editing/line_model.h); this widget
// takes keys, mouse and input methods, lays out, paints in the style and
// hands the reader's notes on to QAccessible. Its interface follows
// QLineEdit where both have the same operation, and QLineEdit is its reference: keys, mouse, undo steps,
// clipboards, input methods, scrolling, what a screen reader is told and the
// look in every style are compared with a plain QLineEdit's, event by event,
// in tests/line_editor_differential_test.cpp.
//
// Where it differs on purpose, because QLineEdit's way is worse or no better:
// - Word moves and word deletions stop at the starts of words as Unicode
//   finds them: "0.25 1" is two words (QLineEdit also stops at the dot), and
//   a word of another script ("に1") or a pictograph starts a word of its own.
// - Ctrl+Backspace and Ctrl+Delete with a selection delete the selection
//   only (QLineEdit first widens it by a word).
// - A double click selects a number such as "1.5" whole, and a drag after a
//   double click extends the selection by whole words.
// - It does not select its whole text when the focus comes by Tab: the edit
//   built on it does that, when AutoSelect asks for it.
// - A line longer than 512 characters is laid out only around the field:
//   it scrolls by the same rules, counted from the first character laid out
//   (its text and caret stand within a pixel of QLineEdit's), takes its
//   height from the part shown, and its bidirectional reordering is that of
//   the part laid out. A screen reader's character positions stay
//   right on such a line (QLineEdit's go wrong at a megabyte).
// - A screen reader is told what undo and redo change in the text (QLineEdit
//   tells only the caret), and a Backspace over a character outside the
//   Basic Multilingual Plane as one removal (QLineEdit tells each half).
#pragma once

#include <QBasicTimer>
#include <QTextLayout>
#include <QWidget>

#include <cstdint>
#include <limits>
#include <memory>

#include "toolkit/editing/line_model.h"
#include "toolkit/qt/utf16.h"

class QLineEdit;
class QStyleOptionFrame;

namespace toolkit::qt {

class LineEditor : public QWidget, private editing::LineModelListener {
    Q_OBJECT

public:
    explicit LineEditor(QWidget* parent);
    ~LineEditor() override;

    QString text() const { return QString::fromStdU16String(model_.Text()); }
    // Replaces the whole text, puts the cursor at its end and forgets the undo history.
    void setText(const QString& text);
    // There is no limit of its own: this is the most characters that the positions can count.
    int maxLength() const { return std::numeric_limits<int>::max(); }

    int cursorPosition() const { return model_.Cursor(); }
    void setCursorPosition(int position) { model_.MoveCursor(position, false); }
    bool hasSelectedText() const { return model_.HasSelection(); }
    QString selectedText() const { return QString::fromStdU16String(model_.SelectedText()); }
    int selectionStart() const { return model_.SelectionStart(); }  // -1 without a selection
    int selectionEnd() const { return model_.SelectionEnd(); }      // -1 without a selection
    void setSelection(int start, int length) { model_.SetSelection(start, length); }
    void selectAll() { model_.SelectAll(); }
    void deselect() { model_.Deselect(); }

    // Replaces the selection (or inserts at the cursor) as one step of the undo history.
    void insert(const QString& text) { model_.Insert(Utf16(text)); }
    void undo() { model_.Undo(); }
    void redo() { model_.Redo(); }
    bool isUndoAvailable() const { return model_.CanUndo(); }
    bool isRedoAvailable() const { return model_.CanRedo(); }

    void cut();
    void copy() const;
    void paste();

    // Where the cursor is drawn, in the widget's coordinates.
    QRect cursorRect() const;
    // The part of the text that is laid out and drawn: [first, first + count).
    int firstShown() const;
    int shownCount() const;
    // Where the character at `position` is drawn, in the widget's
    // coordinates; empty where it is not laid out.
    QRect characterRect(int position) const;
    // The position nearest to a point in the widget's coordinates.
    int positionAt(const QPoint& point) const { return PositionAt(point); }
    // The model, for reading: the text without a copy, and the line's length.
    const editing::LineModel& model() const { return model_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

    void initStyleOption(QStyleOptionFrame* option) const;

private:
    // The blank that QLineEdit leaves between its frame and its text.
    static constexpr int kHorizontalMargin = 2;
    static constexpr int kVerticalMargin = 1;
    // A line up to this long is laid out whole, as QLineEdit lays it out; a longer
    // one only from a little before the field's left edge to its right edge.
    static constexpr int kWholeLineLimit = 512;

    // What the model tells: the reader's notes go on to QAccessible, a change lays out and paints again.
    bool ReaderListens() const override;
    void Tell(const editing::ReaderNote& note) override;
    void Changed() override;

    void ToClipboard(const std::u16string& text) const;
    void SelectionToPrimary() const;
    void RestartBlink();
    int Size() const { return model_.Size(); }

    QRect ContentsRect() const;
    int LineWidth() const;
    QPointF TextOrigin() const;
    int CursorWidth() const;
    bool RightToLeft() const;
    std::unique_ptr<QTextLayout> LayOut(int first, int end) const;
    void Scroll(int width, int widthUsed, int cursorX) const;
    std::int64_t CharactersFor(int pixels) const;
    // Lays out what is shown; `scroll` also scrolls it to the cursor, as painting does.
    void EnsureLayout(bool scroll = true) const;
    void LayOutLongLine(int width) const;
    int LayoutPosition(int position) const;
    int CaretLayoutPosition() const;
    int TextPosition(int layoutPosition) const;
    int PositionAt(const QPoint& point, QTextLine::CursorPosition between = QTextLine::CursorBetweenCharacters) const;
    QRect InputMethodRect(int position) const;

    editing::LineModel model_;
    QLineEdit* styleTwin_ = nullptr;  // what the style is shown in this editor's place
    QString preedit_;
    int preeditCursor_ = 0;
    QList<QTextLayout::FormatRange> preeditFormats_;

    bool cursorShown_ = false;
    QBasicTimer blink_;
    QBasicTimer tripleClick_;  // runs for a double-click interval after a double click
    QPoint tripleClickAt_;

    // The laid-out part of the line: from firstShown_, wide enough to fill the field.
    mutable bool layoutValid_ = false;
    mutable bool scrolled_ = false;  // hscroll_ follows the cursor
    mutable int scroll_ = 0;  // the first character laid out
    mutable int hscroll_ = 0;  // how far the laid-out line is scrolled to the left, in pixels
    mutable int textHeight_ = 0;
    mutable int shownEnd_ = 0;
    mutable bool preeditShown_ = false;
    mutable std::unique_ptr<QTextLayout> shown_;
};

}  // namespace toolkit::qt
