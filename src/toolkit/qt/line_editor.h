// A single-line text field that lays out only the part of its text that it
// shows, so that a line of any length costs no more to blink, paint or keep
// than a short one. Its interface follows QLineEdit where both have the
// same operation, and QLineEdit is its reference: keys, mouse, undo steps,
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

#include <limits>
#include <memory>
#include <vector>

class QLineEdit;
class QStyleOptionFrame;

namespace toolkit::qt {

class LineEditor : public QWidget {
    Q_OBJECT

public:
    explicit LineEditor(QWidget* parent);
    ~LineEditor() override;

    QString text() const { return text_; }
    // Replaces the whole text, puts the cursor at its end and forgets the undo history.
    void setText(const QString& text);
    // There is no limit of its own: this is the most characters that the positions can count.
    int maxLength() const { return std::numeric_limits<int>::max(); }

    int cursorPosition() const { return cursor_; }
    void setCursorPosition(int position);
    bool hasSelectedText() const { return anchor_ != cursor_; }
    QString selectedText() const;
    int selectionStart() const;  // -1 without a selection
    int selectionEnd() const;    // -1 without a selection
    void setSelection(int start, int length);
    void selectAll();
    void deselect();

    // Replaces the selection (or inserts at the cursor) as one step of the undo history.
    void insert(const QString& text);
    void undo();
    void redo();
    bool isUndoAvailable() const { return !undo_.empty(); }
    bool isRedoAvailable() const { return !redo_.empty(); }

    void cut();
    void copy() const;
    void paste();

    // Where the cursor is drawn, in the widget's coordinates.
    QRect cursorRect() const;
    // The part of the text that is laid out and drawn: [first, first + count).
    int firstShown() const;
    int shownCount() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    bool event(QEvent* event) override;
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
    friend class LineEditorAccessible;

    // The undo history, in steps as QLineEdit takes them back: a run of typing,
    // of Backspace or of Delete, or a removed selection with what was typed
    // over it. A step ends where the cursor or the selection is moved, or the
    // kind of edit changes; a paste is a step of its own. Undo puts back the
    // cursor and selection from before the step; redo those from before the
    // next step, or, for the last one, from after it.
    enum class EditKind { Typing, Backspace, Delete, Selection };
    // One replacement within a step: at position, `removed` was taken out and
    // `inserted` characters put in. The inserted text itself is not kept while
    // it is in the line; undo keeps it in `taken` for redo.
    struct Edit {
        int position;
        QString removed;
        int inserted;
        QString taken;
    };
    struct Step {
        std::vector<Edit> edits;
        EditKind last;
        int cursorBefore, anchorBefore, cursorAfter, anchorAfter;
    };

    void Replace(int position, int length, const QString& text, EditKind kind);
    // Selects from anchor to cursor, a step of its own, and removes it, as
    // QLineEdit's word deletions do; `toClipboard` copies it first, as its
    // line deletions do (Ctrl+K, Ctrl+U).
    void RemoveRange(int anchor, int cursor, bool toClipboard);
    void RemoveSelected();
    // Replaces the selection, or inserts at the cursor, as typing of this kind does.
    void InsertTyped(const QString& text, EditKind kind);
    void MoveCursor(int position, bool select);
    void SetSelectionAndCursor(int anchor, int cursor, bool marked = false);
    void TellReader(int cursorBefore, bool caretFirst);
    void RestoreAfterHistory(int cursor, int anchor);
    void SelectionToPrimary() const;
    void Changed();
    void RestartBlink();
    void ExtendSelectionTo(const QPoint& point);

    int NextCharacter(int position) const;
    int PreviousCharacter(int position) const;
    int NextWordStart(int position) const;
    int PreviousWordStart(int position) const;
    std::pair<int, int> WordAround(int position) const;
    int ClusterStartAtOrBefore(int position) const;

    QRect ContentsRect() const;
    int LineWidth() const;
    QPointF TextOrigin() const;
    int CursorWidth() const;
    bool RightToLeft() const;
    std::unique_ptr<QTextLayout> LayOut(int first, int end) const;
    void Scroll(int width, int widthUsed, int cursorX) const;
    int CharactersFor(int pixels) const;
    // Lays out what is shown; `scroll` also scrolls it to the cursor, as painting does.
    void EnsureLayout(bool scroll = true) const;
    void LayOutLongLine(int width) const;
    int LayoutPosition(int position) const;
    int CaretLayoutPosition() const;
    int TextPosition(int layoutPosition) const;
    int PositionAt(const QPoint& point, QTextLine::CursorPosition between = QTextLine::CursorBetweenCharacters) const;
    QRect InputMethodRect(int position) const;

    QLineEdit* styleTwin_ = nullptr;  // what the style is shown in this editor's place
    QString text_;
    int cursor_ = 0;
    int anchor_ = 0;
    QString preedit_;
    int preeditCursor_ = 0;
    QList<QTextLayout::FormatRange> preeditFormats_;
    std::vector<Step> undo_, redo_;
    bool separate_ = false;  // the next edit starts a new step
    bool selectionDirty_ = false;  // a reader is still to be told of the selection
    int changeDepth_ = 0;  // within a change of several edits, told as one

    bool cursorShown_ = false;
    QBasicTimer blink_;
    int wordAnchorStart_ = -1, wordAnchorEnd_ = -1;  // the word a double click selected
    QBasicTimer tripleClick_;  // runs for a double-click interval after a double click
    QPoint tripleClickAt_;

    // The laid-out part of the line: from firstShown_, wide enough to fill the field.
    mutable bool layoutValid_ = false;
    mutable bool scrolled_ = false;  // hscroll_ follows the cursor
    mutable int scroll_ = 0;  // the first character laid out
    mutable int hscroll_ = 0;  // how far the laid-out line is scrolled to the left, in pixels
    mutable int textHeight_ = 0;
    mutable Qt::LayoutDirection direction_ = Qt::LayoutDirectionAuto;  // the text's, once known
    mutable int shownEnd_ = 0;
    mutable bool preeditShown_ = false;
    mutable std::unique_ptr<QTextLayout> shown_;
};

}  // namespace toolkit::qt
