// A single-line text field that lays out only the part of its text that it
// shows, so that a line of any length costs no more to blink, paint or keep
// than a short one. Its interface follows QLineEdit where both have the
// same operation; it draws itself with the style's text-field panel.
#pragma once

#include <QBasicTimer>
#include <QTextLayout>
#include <QWidget>

#include <limits>
#include <memory>
#include <vector>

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

    // One step of the undo history: at position, `removed` was taken out and
    // `inserted` characters put in. The inserted text itself is not kept: it
    // is in the line, and taken from there when the step is undone.
    struct Step {
        int position;
        QString removed;
        int inserted;
        int cursorBefore;
        int anchorBefore;
    };
    enum class Merge { None, Typing, Backspace, Delete };

    void Replace(int position, int length, const QString& text, Merge merge);
    void ApplyStep(std::vector<Step>& from, std::vector<Step>& to);
    void MoveCursor(int position, bool select);
    void SetSelectionAndCursor(int anchor, int cursor);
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
    QPointF TextOrigin() const;
    int TextWidthAvailable() const;
    int CursorWidth() const;
    std::unique_ptr<QTextLayout> LayOut(int first, int end) const;
    int StartForRightEdge(int end) const;
    void EnsureLayout() const;
    int LayoutPosition(int position) const;
    int TextPosition(int layoutPosition) const;
    int PositionAt(const QPoint& point) const;

    QString text_;
    int cursor_ = 0;
    int anchor_ = 0;
    QString preedit_;
    int preeditCursor_ = 0;
    QList<QTextLayout::FormatRange> preeditFormats_;
    std::vector<Step> undo_, redo_;
    Merge lastMerge_ = Merge::None;

    bool cursorShown_ = false;
    QBasicTimer blink_;
    bool selectingWithMouse_ = false;
    int wordAnchorStart_ = -1, wordAnchorEnd_ = -1;  // the word a double click selected

    // The laid-out part of the line: from firstShown_, wide enough to fill the field.
    mutable bool layoutValid_ = false;
    mutable int scroll_ = 0;  // the first character shown
    mutable int shownEnd_ = 0;
    mutable bool preeditShown_ = false;
    mutable std::unique_ptr<QTextLayout> shown_;
};

}  // namespace toolkit::qt
