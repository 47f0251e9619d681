#include "toolkit/qt/line_editor.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace toolkit::qt {

namespace {

// The blank that QLineEdit leaves between its frame and its text.
constexpr int kHorizontalMargin = 2;
constexpr int kVerticalMargin = 1;
// Characters looked at around a position to find the next grapheme boundary.
constexpr int kClusterWindow = 32;
// Characters looked at first to find a word boundary; doubled until one is found.
constexpr int kWordWindow = 256;
// A line up to this long is laid out whole, as QLineEdit lays it out; a longer
// one only from a little before the field's left edge to its right edge.
constexpr int kWholeLineLimit = 512;

bool Continues(QChar c) {
    // A character that belongs to the cluster of the one before it.
    return c.isLowSurrogate() || c.isMark() || c.unicode() == 0x200D;
}

bool IsAcceptableInput(const QKeyEvent* event) {
    const QString text = event->text();
    if (text.isEmpty()) return false;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ShiftModifier | Qt::ControlModifier)) return false;
    const char32_t first = text.toUcs4().front();
    if (QChar::isPrint(first) || QChar::category(first) == QChar::Other_PrivateUse) return true;
    // Joiners and direction marks are typed, too.
    return QChar::category(first) == QChar::Other_Format;
}

QString Translated(const char* text) { return QCoreApplication::translate("QLineEdit", text); }

// Whether Left and Right end a selection at its edge, as QLineEdit's do under
// the key schemes of X11 desktops and macOS, or move a character from the
// cursor, as under the Windows scheme (which Qt's offscreen platform uses).
// The schemes tell themselves apart by Ctrl+K, which only the former bind.
bool EndsSelectionAtItsEdge() { return !QKeySequence::keyBindings(QKeySequence::DeleteEndOfLine).isEmpty(); }

}  // namespace

// ---------------------------------------------------------------- accessibility

// Lets assistive technology read the text, the cursor and the selection and
// change the text, as it does for QLineEdit.
class LineEditorAccessible : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface {
public:
    explicit LineEditorAccessible(LineEditor* editor) : QAccessibleWidget(editor, QAccessible::EditableText) {}

    LineEditor* Editor() const { return static_cast<LineEditor*>(widget()); }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The style's stand-in is no part of what a reader sees: like QLineEdit, no children.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return Editor()->text();
        return QAccessibleWidget::text(t);
    }

    void setText(QAccessible::Text t, const QString& text) override {
        if (t == QAccessible::Value) Editor()->setText(text);
        else QAccessibleWidget::setText(t, text);
    }

    // QAccessibleTextInterface
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index == 0 && Editor()->hasSelectedText()) {
            *start = Editor()->selectionStart();
            *end = Editor()->selectionEnd();
        }
    }
    int selectionCount() const override { return Editor()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) Editor()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) Editor()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return Editor()->cursorPosition(); }
    void setCursorPosition(int position) override { Editor()->setCursorPosition(position); }
    QString text(int start, int end) const override {
        const QString& all = Editor()->text_;
        start = std::clamp(start, 0, static_cast<int>(all.size()));
        end = std::clamp(end, start, static_cast<int>(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Editor()->text_.size()); }
    QRect characterRect(int offset) const override {
        LineEditor* editor = Editor();
        editor->EnsureLayout();
        if (offset < editor->scroll_ || offset >= editor->shownEnd_) return {};
        const QTextLine line = editor->shown_->lineAt(0);
        const int at = editor->LayoutPosition(offset);
        const qreal x1 = line.cursorToX(at), x2 = line.cursorToX(editor->shown_->nextCursorPosition(at));
        const QPointF origin = editor->TextOrigin();
        const QRect local(QPoint(static_cast<int>(origin.x() + std::min(x1, x2)), static_cast<int>(origin.y())),
                          QSize(static_cast<int>(std::abs(x2 - x1)), editor->fontMetrics().height()));
        return QRect(editor->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Editor()->PositionAt(Editor()->mapFromGlobal(point));
    }
    void scrollToSubstring(int start, int) override { Editor()->setCursorPosition(start); }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        return {};
    }

    // QAccessibleEditableTextInterface
    void deleteText(int start, int end) override { replaceText(start, end, {}); }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override {
        Editor()->setSelection(start, end - start);
        Editor()->insert(text);
    }
};

namespace {

QAccessibleInterface* AccessibleFactory(const QString& key, QObject* object) {
    if (key == QLatin1String(LineEditor::staticMetaObject.className()) && object && object->isWidgetType())
        return new LineEditorAccessible(static_cast<LineEditor*>(object));
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- the editor

LineEditor::LineEditor(QWidget* parent) : QWidget(parent) {
    static const bool factoryInstalled = (QAccessible::installFactory(AccessibleFactory), true);
    (void)factoryInstalled;
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_KeyCompression);
    setAttribute(Qt::WA_MacShowFocusRect);
    setCursor(Qt::IBeamCursor);
    setBackgroundRole(QPalette::Base);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    // Styles measure and draw a QLineEdit's frame differently from any other
    // widget's (Adwaita's is wider): an empty, hidden one stands in for this
    // editor wherever the style is asked about it, so that both look alike.
    styleTwin_ = new QLineEdit(this);
    styleTwin_->setObjectName(QStringLiteral("styleTwin"));
    styleTwin_->setFocusPolicy(Qt::NoFocus);
    styleTwin_->setAttribute(Qt::WA_TransparentForMouseEvents);
    styleTwin_->hide();
}

LineEditor::~LineEditor() = default;

void LineEditor::setText(const QString& text) {
    const QString old = text_;
    text_ = text.left(maxLength());
    direction_ = Qt::LayoutDirectionAuto;
    const int cursorBefore = cursor_;
    cursor_ = anchor_ = static_cast<int>(text_.size());
    preedit_.clear();
    undo_.clear();
    redo_.clear();
    separate_ = false;
    // The caret first, then the text, as QLineEdit tells a reader.
    if (QAccessible::isActive()) {
        if (cursor_ != cursorBefore) {
            QAccessibleTextCursorEvent event(this, cursor_);
            QAccessible::updateAccessibility(&event);
        }
        QAccessibleTextUpdateEvent event(this, 0, old, text_);
        QAccessible::updateAccessibility(&event);
    }
    Changed();
}

void LineEditor::setCursorPosition(int position) { MoveCursor(position, false); }

QString LineEditor::selectedText() const {
    if (!hasSelectedText()) return {};
    return text_.mid(selectionStart(), selectionEnd() - selectionStart());
}

int LineEditor::selectionStart() const { return hasSelectedText() ? std::min(anchor_, cursor_) : -1; }

int LineEditor::selectionEnd() const { return hasSelectedText() ? std::max(anchor_, cursor_) : -1; }

void LineEditor::setSelection(int start, int length) {
    const int size = static_cast<int>(text_.size());
    start = std::clamp(start, 0, size);
    const int end = static_cast<int>(std::clamp<qint64>(qint64{start} + length, 0, size));
    SetSelectionAndCursor(start, end);
}

// Selecting tells a reader of the selection even when there is nothing to select, as QLineEdit does.
void LineEditor::selectAll() { SetSelectionAndCursor(0, static_cast<int>(text_.size()), true); }

void LineEditor::deselect() { SetSelectionAndCursor(cursor_, cursor_); }

void LineEditor::insert(const QString& text) {
    // What is put in at once, a paste say, is a step of its own.
    separate_ = true;
    InsertTyped(text, EditKind::Typing);
    separate_ = true;
}

void LineEditor::InsertTyped(const QString& text, EditKind kind) {
    // One change for the reader: the removal, the insertion, then the selection and the caret.
    const int cursorBefore = cursor_;
    ++changeDepth_;
    if (hasSelectedText()) {
        const int start = selectionStart(), end = selectionEnd();
        Replace(start, end - start, {}, EditKind::Selection);
    }
    Replace(cursor_, 0, text, kind);
    --changeDepth_;
    TellReader(cursorBefore, false);
}

void LineEditor::Replace(int position, int length, const QString& text, EditKind kind) {
    const QString inserted = text.left(maxLength() - (static_cast<int>(text_.size()) - length));
    if (length == 0 && inserted.isEmpty()) return;
    const int insertedSize = static_cast<int>(inserted.size());
    const QString removed = text_.mid(position, length);
    // A step goes on with the same kind of edit, and after a removed selection with anything typed.
    const bool goesOn = !separate_ && !undo_.empty() && kind != EditKind::Selection &&
                        (undo_.back().last == kind || undo_.back().last == EditKind::Selection);
    if (!goesOn) undo_.push_back({{}, kind, cursor_, anchor_, 0, 0});
    Step& step = undo_.back();
    step.last = kind;
    Edit* last = step.edits.empty() ? nullptr : &step.edits.back();
    if (last != nullptr && removed.isEmpty() && position == last->position + last->inserted) {
        last->inserted += insertedSize;
    } else if (last != nullptr && inserted.isEmpty() && last->inserted == 0 && position + length == last->position) {
        last->removed.prepend(removed);
        last->position = position;
    } else if (last != nullptr && inserted.isEmpty() && last->inserted == 0 && position == last->position) {
        last->removed.append(removed);
    } else {
        step.edits.push_back({position, removed, insertedSize, {}});
    }
    redo_.clear();
    separate_ = false;
    text_.replace(position, length, inserted);
    direction_ = Qt::LayoutDirectionAuto;
    if (hasSelectedText()) selectionDirty_ = true;
    const int cursorBefore = cursor_;
    cursor_ = anchor_ = position + insertedSize;
    step.cursorAfter = step.anchorAfter = cursor_;
    if (QAccessible::isActive()) {
        if (!removed.isEmpty()) {
            QAccessibleTextRemoveEvent event(this, position, removed);
            QAccessible::updateAccessibility(&event);
        }
        if (!inserted.isEmpty()) {
            QAccessibleTextInsertEvent event(this, position, inserted);
            QAccessible::updateAccessibility(&event);
        }
    }
    if (changeDepth_ == 0) TellReader(cursorBefore, false);
    Changed();
}

// After a change: the selection if it changed, then the caret if it moved
// and nothing is selected (a selection event carries the caret), in this
// order, or the other way round (`caretFirst`, as after undo), as QLineEdit tells a reader.
void LineEditor::TellReader(int cursorBefore, bool caretFirst) {
    const bool selection = std::exchange(selectionDirty_, false);
    if (!QAccessible::isActive()) return;
    auto tellCaret = [&] {
        if (cursor_ != cursorBefore && !hasSelectedText()) {
            QAccessibleTextCursorEvent event(this, cursor_);
            QAccessible::updateAccessibility(&event);
        }
    };
    if (caretFirst) tellCaret();
    if (selection) {
        QAccessibleTextSelectionEvent event(this, selectionStart(), selectionEnd());
        event.setCursorPosition(cursor_);
        QAccessible::updateAccessibility(&event);
    }
    if (!caretFirst) tellCaret();
}

void LineEditor::RemoveRange(int anchor, int cursor, bool toClipboard) {
    // An empty range, too, takes the place of the selection, and a reader
    // hears of it: word deletions select by moving, line deletions select a
    // range as long as the text, unless just that is selected, as QLineEdit's do.
    const bool selectedAlready = anchor == anchor_ && cursor == cursor_ && anchor != cursor;
    SetSelectionAndCursor(anchor, cursor, !toClipboard || (!text_.isEmpty() && !selectedAlready));
    if (toClipboard) copy();
    RemoveSelected();
}

void LineEditor::undo() {
    if (undo_.empty()) return;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    for (auto edit = step.edits.rbegin(); edit != step.edits.rend(); ++edit) {
        edit->taken = text_.mid(edit->position, edit->inserted);
        text_.replace(edit->position, edit->inserted, edit->removed);
        direction_ = Qt::LayoutDirectionAuto;
        if (QAccessible::isActive()) {
            QAccessibleTextUpdateEvent event(this, edit->position, edit->taken, edit->removed);
            QAccessible::updateAccessibility(&event);
        }
    }
    redo_.push_back(std::move(step));
    RestoreAfterHistory(redo_.back().cursorBefore, redo_.back().anchorBefore);
}

// The cursor and selection after undo or redo. The text's change has been
// told already (QLineEdit does not tell it, which leaves a reader behind);
// then the caret and a selection that went, as QLineEdit tells them.
void LineEditor::RestoreAfterHistory(int cursor, int anchor) {
    const int cursorBefore = cursor_;
    selectionDirty_ = hasSelectedText();
    cursor_ = cursor;
    anchor_ = anchor;
    separate_ = true;
    TellReader(cursorBefore, true);
    Changed();
}

void LineEditor::redo() {
    if (redo_.empty()) return;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    for (Edit& edit : step.edits) {
        text_.replace(edit.position, static_cast<int>(edit.removed.size()), edit.taken);
        direction_ = Qt::LayoutDirectionAuto;
        if (QAccessible::isActive()) {
            QAccessibleTextUpdateEvent event(this, edit.position, edit.removed, edit.taken);
            QAccessible::updateAccessibility(&event);
        }
        edit.taken.clear();
    }
    // The cursor and selection the next step began with, as QLineEdit redoes them.
    const int cursor = redo_.empty() ? step.cursorAfter : redo_.back().cursorBefore;
    const int anchor = redo_.empty() ? step.anchorAfter : redo_.back().anchorBefore;
    undo_.push_back(std::move(step));
    RestoreAfterHistory(cursor, anchor);
}

void LineEditor::cut() {
    if (!hasSelectedText()) return;
    copy();
    RemoveSelected();
}

void LineEditor::RemoveSelected() {
    if (hasSelectedText()) Replace(selectionStart(), selectionEnd() - selectionStart(), {}, EditKind::Selection);
}

void LineEditor::copy() const {
    if (hasSelectedText()) QGuiApplication::clipboard()->setText(selectedText());
}

void LineEditor::paste() {
    const QString pasted = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    if (!pasted.isEmpty() || hasSelectedText()) insert(pasted);
}

void LineEditor::SelectionToPrimary() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (hasSelectedText() && clipboard->supportsSelection()) clipboard->setText(selectedText(), QClipboard::Selection);
}

void LineEditor::MoveCursor(int position, bool select) {
    position = std::clamp(position, 0, static_cast<int>(text_.size()));
    SetSelectionAndCursor(select ? anchor_ : position, position, select);
}

void LineEditor::SetSelectionAndCursor(int anchor, int cursor, bool marked) {
    if (anchor == anchor_ && cursor == cursor_ && !marked) return;
    if (anchor != anchor_ || cursor != cursor_) separate_ = true;
    // As QLineEdit's: a move that selects tells the selection even when it
    // stays as it was, a plain one only when a selection goes.
    selectionDirty_ = marked || anchor != cursor || hasSelectedText();
    const int cursorBefore = cursor_;
    anchor_ = anchor;
    cursor_ = cursor;
    TellReader(cursorBefore, false);
    Changed();
}

void LineEditor::Changed() {
    layoutValid_ = false;
    RestartBlink();
    update();
    updateMicroFocus();
}

void LineEditor::RestartBlink() {
    cursorShown_ = hasFocus();
    blink_.stop();
    const int period = QGuiApplication::styleHints()->cursorFlashTime();
    if (hasFocus() && period > 0) blink_.start(period / 2, this);
}

void LineEditor::timerEvent(QTimerEvent* event) {
    if (event->timerId() == tripleClick_.timerId()) return tripleClick_.stop();
    if (event->timerId() != blink_.timerId()) return QWidget::timerEvent(event);
    cursorShown_ = !cursorShown_;
    update(cursorRect().adjusted(-1, 0, 1, 0));
}

// ---------------------------------------------------------------- positions

int LineEditor::ClusterStartAtOrBefore(int position) const {
    while (position > 0 && position < text_.size() && Continues(text_.at(position))) --position;
    return position;
}

int LineEditor::NextCharacter(int position) const {
    const int size = static_cast<int>(text_.size());
    if (position >= size) return size;
    const int end = std::min(size, position + kClusterWindow);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text_.constData() + position, end - position);
    const qsizetype next = finder.toNextBoundary();
    return next < 0 ? end : position + static_cast<int>(next);
}

int LineEditor::PreviousCharacter(int position) const {
    if (position <= 0) return 0;
    const int begin = ClusterStartAtOrBefore(std::max(0, position - kClusterWindow));
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text_.constData() + begin, position - begin);
    finder.toEnd();
    const qsizetype previous = finder.toPreviousBoundary();
    return previous < 0 ? begin : begin + static_cast<int>(previous);
}

int LineEditor::NextWordStart(int position) const {
    const int size = static_cast<int>(text_.size());
    for (int window = kWordWindow;; window *= 2) {
        const int end = static_cast<int>(std::min<qint64>(size, qint64{position} + window));
        QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text_.constData() + position, end - position);
        for (qsizetype at = finder.toNextBoundary(); at > 0 && position + at < end; at = finder.toNextBoundary())
            if (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem) return position + static_cast<int>(at);
        if (end == size) return size;
    }
}

int LineEditor::PreviousWordStart(int position) const {
    for (int window = kWordWindow;; window *= 2) {
        const int begin = std::max(0, position - window);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text_.constData() + begin, position - begin);
        finder.toEnd();
        for (qsizetype at = finder.toPreviousBoundary(); at > 0; at = finder.toPreviousBoundary())
            if (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem) return begin + static_cast<int>(at);
        if (begin == 0) return 0;
    }
}

std::pair<int, int> LineEditor::WordAround(int position) const {
    const int size = static_cast<int>(text_.size());
    for (int window = kWordWindow;; window *= 2) {
        const int begin = std::max(0, position - window);
        const int end = static_cast<int>(std::min<qint64>(size, qint64{position} + window));
        QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text_.constData() + begin, end - begin);
        finder.setPosition(position - begin);
        const bool atBoundary = finder.isAtBoundary();
        qsizetype start = atBoundary ? finder.position() : finder.toPreviousBoundary();
        finder.setPosition(position - begin);
        qsizetype stop = finder.toNextBoundary();
        if (atBoundary && position == end) stop = position - begin;
        const bool startFound = start > 0 || begin == 0, stopFound = (stop >= 0 && begin + stop < end) || end == size;
        if (startFound && stopFound) {
            if (stop < 0) stop = end - begin;
            return {begin + static_cast<int>(std::max<qsizetype>(start, 0)), begin + static_cast<int>(stop)};
        }
        if (begin == 0 && end == size) return {0, size};
    }
}

// ---------------------------------------------------------------- layout

// Where the text may be drawn: the style's contents rectangle of a text field.
QRect LineEditor::ContentsRect() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    return style()->subElementRect(QStyle::SE_LineEditContents, &panel, styleTwin_);
}

// The width that the line scrolls in: the contents less a small blank at each side, as in QLineEdit.
int LineEditor::LineWidth() const { return ContentsRect().width() - 2 * kHorizontalMargin; }

// The top left of the laid-out line: in from the contents by the blank and
// scrolled by hscroll_, centred in height on the text's height, with the
// baseline where the font's own ascent puts it, as QLineEdit draws it.
QPointF LineEditor::TextOrigin() const {
    const QRect r = ContentsRect();
    const QFontMetrics metrics = fontMetrics();
    const int top = r.y() + (r.height() - std::max(textHeight_, metrics.height()) + 1) / 2;
    const int ascent = qRound(shown_->lineAt(0).ascent());
    return QPointF(r.x() + kHorizontalMargin - hscroll_, top - (ascent - metrics.ascent()));
}

int LineEditor::CursorWidth() const { return style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, styleTwin_); }

bool LineEditor::RightToLeft() const {
    if (text_.isEmpty()) return layoutDirection() == Qt::RightToLeft;
    if (direction_ == Qt::LayoutDirectionAuto) direction_ = text_.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    return direction_ == Qt::RightToLeft;
}

std::unique_ptr<QTextLayout> LineEditor::LayOut(int first, int end) const {
    preeditShown_ = !preedit_.isEmpty() && first <= cursor_ && cursor_ <= end;
    QString shown = text_.mid(first, end - first);
    // Control characters and line breaks show as blanks, as in QLineEdit.
    for (QChar& c : shown)
        if ((c.unicode() < 0x20 && c.unicode() != 0x09) || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
            c == QChar::ObjectReplacementCharacter)
            c = QLatin1Char(' ');
    QList<QTextLayout::FormatRange> formats;
    if (preeditShown_) {
        for (QTextLayout::FormatRange range : preeditFormats_) {
            range.start += cursor_ - first;
            formats.append(range);
        }
    }
    auto layout = std::make_unique<QTextLayout>(shown, font());
    // The composition goes in as the layout's preedit area, as in QLineEdit,
    // which places it among text of the other direction as QLineEdit does.
    if (preeditShown_) layout->setPreeditArea(cursor_ - first, preedit_);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    // The paragraph's direction is the text's own, as in QLineEdit: a short
    // line's layout finds it itself, a composition included (which the
    // alignment, from the text alone, leaves out); a long line's is that of
    // the whole text, not of the part laid out.
    option.setTextDirection(text_.size() <= kWholeLineLimit ? Qt::LayoutDirectionAuto
                            : RightToLeft()                 ? Qt::RightToLeft
                                                            : Qt::LeftToRight);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout->setTextOption(option);
    layout->setFormats(formats);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    return layout;
}

// QLineEdit's horizontal scrolling, in pixels: a line that fits stands at its
// paragraph's start; one that does not moves as little as keeps the cursor in
// the field, and its end never leaves a blank at the right. `widthUsed` is the
// line's width, or INT_MAX where its end is not laid out.
void LineEditor::Scroll(int width, int widthUsed, int cursorX) const {
    if (widthUsed <= width) hscroll_ = RightToLeft() ? widthUsed - width + 1 : 0;
    else if (cursorX - hscroll_ >= width) hscroll_ = cursorX - width + 1;
    else if (cursorX - hscroll_ < 0 && hscroll_ < widthUsed) hscroll_ = cursorX;
    else if (widthUsed - hscroll_ < width) hscroll_ = widthUsed - width + 1;
    else hscroll_ = std::max(0, hscroll_);
}

int LineEditor::CharactersFor(int pixels) const {
    return 2 * std::max(pixels, 1) / std::max(1, fontMetrics().averageCharWidth()) + 8;
}

void LineEditor::EnsureLayout(bool scroll) const {
    const int size = static_cast<int>(text_.size());
    const int width = LineWidth();
    if (size <= kWholeLineLimit) {
        // A short line is laid out whole, and scrolls exactly as QLineEdit's
        // does: when it is painted, so that the mouse finds what was shown.
        if (!layoutValid_) {
            scroll_ = 0;
            shown_ = LayOut(0, size);
            shownEnd_ = size;
            textHeight_ = fontMetrics().boundingRect(shown_->text() + shown_->preeditAreaText()).height();
            layoutValid_ = true;
            scrolled_ = false;
        }
        if (scroll && !scrolled_) {
            const QTextLine line = shown_->lineAt(0);
            Scroll(width, qRound(line.naturalTextWidth()) + 1, qRound(line.cursorToX(CaretLayoutPosition())));
            scrolled_ = true;
        }
        return;
    }
    if (layoutValid_ && (scrolled_ || !scroll)) return;
    LayOutLongLine(width);
    textHeight_ = fontMetrics().boundingRect(shown_->text() + shown_->preeditAreaText()).height();
    layoutValid_ = scrolled_ = true;
}

// A long line is laid out only from scroll_, as far as fills the field, and
// scrolls by the same rules, counted from the first character laid out.
void LineEditor::LayOutLongLine(int width) const {
    const int size = static_cast<int>(text_.size());
    {
        scroll_ = std::clamp(scroll_, 0, size);
        const int near = CharactersFor(2 * width);
        if (cursor_ < scroll_) {
            // Back a little: the text before is measured, so that nothing jumps.
            // Far back: the cursor comes to the left edge, as QLineEdit's does.
            const int first = ClusterStartAtOrBefore(std::max(0, cursor_ - near));
            if (scroll_ - first <= 4 * near) {
                hscroll_ += qRound(LayOut(first, scroll_)->lineAt(0).naturalTextWidth());
                scroll_ = first;
            } else {
                scroll_ = ClusterStartAtOrBefore(cursor_);
                hscroll_ = 0;
            }
        } else if (cursor_ - scroll_ > 4 * near) {
            scroll_ = ClusterStartAtOrBefore(std::max(0, cursor_ - near));
            hscroll_ = 0;
        }
        for (int pass = 0;; ++pass) {
            for (qint64 count = CharactersFor(hscroll_ + 2 * width) + (cursor_ - scroll_);; count *= 2) {
                int end = static_cast<int>(std::min<qint64>(size, scroll_ + count));
                if (end < size) end = ClusterStartAtOrBefore(end);
                shown_ = LayOut(scroll_, end);
                shownEnd_ = end;
                const QTextLine line = shown_->lineAt(0);
                const int used = qRound(line.naturalTextWidth()) + 1;
                Scroll(width, end == size ? used : INT_MAX, qRound(line.cursorToX(CaretLayoutPosition())));
                if (end == size || line.naturalTextWidth() > hscroll_ + width + kHorizontalMargin) break;
            }
            // Far along, the first character laid out moves up to the field's left edge.
            if (pass > 0 || hscroll_ <= 3 * width) break;
            const QTextLine line = shown_->lineAt(0);
            const int first = ClusterStartAtOrBefore(
                TextPosition(line.xToCursor(hscroll_ - width, QTextLine::CursorBetweenCharacters)));
            if (first <= scroll_) break;
            hscroll_ -= qRound(line.cursorToX(LayoutPosition(first)));
            scroll_ = first;
        }
    }
}

// Where the caret stands in the laid-out line: in the composition, where the input method puts it.
int LineEditor::CaretLayoutPosition() const {
    return LayoutPosition(cursor_) + (preeditShown_ ? std::max(preeditCursor_, 0) : 0);
}

int LineEditor::LayoutPosition(int position) const {
    int at = position - scroll_;
    if (preeditShown_ && position > cursor_) at += static_cast<int>(preedit_.size());
    return at;
}

int LineEditor::TextPosition(int layoutPosition) const {
    const int cursorAt = cursor_ - scroll_;
    if (preeditShown_ && layoutPosition > cursorAt) {
        const int preeditSize = static_cast<int>(preedit_.size());
        return layoutPosition <= cursorAt + preeditSize ? cursor_ : scroll_ + layoutPosition - preeditSize;
    }
    return scroll_ + layoutPosition;
}

// The position nearest to the point, as QLineEdit finds it, also outside the field.
int LineEditor::PositionAt(const QPoint& point, QTextLine::CursorPosition between) const {
    EnsureLayout(false);
    const qreal x = point.x() - TextOrigin().x();
    if (x < 0 && scroll_ > 0) {
        // Left of what is laid out: the text before it, as far as the point.
        const int first = ClusterStartAtOrBefore(std::max(0, scroll_ - CharactersFor(static_cast<int>(-x) + LineWidth())));
        const std::unique_ptr<QTextLayout> before = LayOut(first, scroll_);
        const QTextLine line = before->lineAt(0);
        return first + line.xToCursor(line.naturalTextWidth() + x, between);
    }
    return TextPosition(shown_->lineAt(0).xToCursor(x, between));
}

int LineEditor::firstShown() const {
    EnsureLayout();
    return scroll_;
}

int LineEditor::shownCount() const {
    EnsureLayout();
    return shownEnd_ - scroll_;
}

QRect LineEditor::cursorRect() const {
    EnsureLayout();
    const int at = LayoutPosition(cursor_) + (preeditShown_ ? std::max(preeditCursor_, 0) : 0);
    const QPointF origin = TextOrigin();
    const qreal x = origin.x() + shown_->lineAt(0).cursorToX(at);
    return QRect(static_cast<int>(x), static_cast<int>(origin.y()), CursorWidth(), qCeil(shown_->lineAt(0).height()));
}

// What QLineEdit gives an input method for a position: the caret there, widened by a few pixels each side.
QRect LineEditor::InputMethodRect(int position) const {
    EnsureLayout();
    position = std::clamp(position, scroll_, shownEnd_);
    int at = LayoutPosition(position);
    if (position == cursor_ && preeditShown_) at += std::max(preeditCursor_, 0);
    const QPointF origin = TextOrigin();
    const int x = qRound(origin.x() + shown_->lineAt(0).cursorToX(at));
    return QRect(x - 5, qRound(origin.y()), CursorWidth() + 9, qCeil(shown_->lineAt(0).height()) + 1);
}


// ---------------------------------------------------------------- look

void LineEditor::initStyleOption(QStyleOptionFrame* option) const {
    option->initFrom(this);
    option->rect = contentsRect();
    option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, styleTwin_);
    option->midLineWidth = 0;
    option->state |= QStyle::State_Sunken;
    option->features = QStyleOptionFrame::None;
}

QSize LineEditor::sizeHint() const {
    ensurePolished();
    const QFontMetrics metrics(font());
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, styleTwin_);
    const int height = std::max(metrics.height(), std::max(14, iconSize - 2)) + 2 * kVerticalMargin;
    const int width = metrics.horizontalAdvance(QLatin1Char('x')) * 17 + 2 * kHorizontalMargin;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), styleTwin_);
}

QSize LineEditor::minimumSizeHint() const {
    ensurePolished();
    const QFontMetrics metrics(font());
    const int height = metrics.height() + std::max(2 * kVerticalMargin, metrics.leading());
    const int width = metrics.maxWidth() + 2 * kHorizontalMargin;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), styleTwin_);
}

void LineEditor::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, styleTwin_);
    const QRect contents = ContentsRect();
    painter.setClipRect(contents);
    // Every paint of a short line scrolls, as QLineEdit's does: the rules take
    // the last scroll into account, so that a second paint can settle further.
    if (text_.size() <= kWholeLineLimit) scrolled_ = false;
    EnsureLayout();
    const QPalette colours = palette();
    painter.setPen(colours.text().color());
    QList<QTextLayout::FormatRange> selections;
    if (hasSelectedText()) {
        const int start = std::clamp(selectionStart(), scroll_, shownEnd_);
        const int end = std::clamp(selectionEnd(), scroll_, shownEnd_);
        if (start < end) {
            QTextLayout::FormatRange range;
            range.start = LayoutPosition(start);
            range.length = LayoutPosition(end) - range.start;
            range.format.setBackground(colours.brush(QPalette::Highlight));
            range.format.setForeground(colours.brush(QPalette::HighlightedText));
            selections.append(range);
        }
    }
    const QPointF origin = TextOrigin();
    shown_->draw(&painter, origin, selections, contents);
    const bool blinkOverSelection = style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, nullptr, styleTwin_);
    if (cursorShown_ && (!hasSelectedText() || blinkOverSelection) && !(preeditShown_ && preeditCursor_ < 0)) {
        const int at = LayoutPosition(cursor_) + (preeditShown_ ? preeditCursor_ : 0);
        shown_->drawCursor(&painter, origin, at, CursorWidth());
    }
}

void LineEditor::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::StyleChange:
        if (styleTwin_->style() != style()) styleTwin_->setStyle(style());
        [[fallthrough]];
    case QEvent::FontChange:
    case QEvent::LayoutDirectionChange:
        layoutValid_ = false;
        updateGeometry();
        update();
        break;
    case QEvent::PaletteChange:
    case QEvent::ActivationChange:
    case QEvent::EnabledChange:
        update();
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

void LineEditor::resizeEvent(QResizeEvent* event) {
    layoutValid_ = false;
    styleTwin_->setGeometry(rect());
    QWidget::resizeEvent(event);
}

// ---------------------------------------------------------------- keyboard

bool LineEditor::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // Keys that edit the text are the field's, not shortcuts of the window.
        auto* key = static_cast<QKeyEvent*>(event);
        static const QKeySequence::StandardKey kEditing[] = {
            QKeySequence::Undo, QKeySequence::Redo, QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
            QKeySequence::SelectAll, QKeySequence::Delete, QKeySequence::DeleteStartOfWord,
            QKeySequence::DeleteEndOfWord, QKeySequence::DeleteEndOfLine, QKeySequence::DeleteCompleteLine,
            QKeySequence::MoveToNextChar, QKeySequence::MoveToPreviousChar, QKeySequence::MoveToNextWord,
            QKeySequence::MoveToPreviousWord, QKeySequence::MoveToStartOfLine, QKeySequence::MoveToEndOfLine,
            QKeySequence::SelectNextChar, QKeySequence::SelectPreviousChar, QKeySequence::SelectNextWord,
            QKeySequence::SelectPreviousWord, QKeySequence::SelectStartOfLine, QKeySequence::SelectEndOfLine,
        };
        if (std::any_of(std::begin(kEditing), std::end(kEditing), [key](auto k) { return key->matches(k); }) ||
            IsAcceptableInput(key) || key->key() == Qt::Key_Home || key->key() == Qt::Key_End ||
            key->key() == Qt::Key_Backspace) {
            key->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void LineEditor::keyPressEvent(QKeyEvent* event) {
    const bool control = event->modifiers() & Qt::ControlModifier;
    // The arrows move in reading order: against the text in a right-to-left paragraph, as in QLineEdit.
    const bool reversed = RightToLeft();
    auto nextCharacter = [&] { return reversed ? PreviousCharacter(cursor_) : NextCharacter(cursor_); };
    auto previousCharacter = [&] { return reversed ? NextCharacter(cursor_) : PreviousCharacter(cursor_); };
    auto nextWord = [&] { return reversed ? PreviousWordStart(cursor_) : NextWordStart(cursor_); };
    auto previousWord = [&] { return reversed ? NextWordStart(cursor_) : PreviousWordStart(cursor_); };
    if (event->matches(QKeySequence::Undo)) undo();
    else if (event->matches(QKeySequence::Redo)) redo();
    else if (event->matches(QKeySequence::SelectAll)) selectAll();
    else if (event->matches(QKeySequence::Copy)) copy();
    else if (event->matches(QKeySequence::Cut)) cut();
    else if (event->matches(QKeySequence::Paste)) paste();
    else if (event->matches(QKeySequence::MoveToNextChar))
        MoveCursor(hasSelectedText() && EndsSelectionAtItsEdge() ? selectionEnd() : nextCharacter(), false);
    else if (event->matches(QKeySequence::MoveToPreviousChar))
        MoveCursor(hasSelectedText() && EndsSelectionAtItsEdge() ? selectionStart() : previousCharacter(), false);
    else if (event->matches(QKeySequence::SelectNextChar)) MoveCursor(nextCharacter(), true);
    else if (event->matches(QKeySequence::SelectPreviousChar)) MoveCursor(previousCharacter(), true);
    else if (event->matches(QKeySequence::MoveToNextWord)) MoveCursor(nextWord(), false);
    else if (event->matches(QKeySequence::MoveToPreviousWord)) MoveCursor(previousWord(), false);
    else if (event->matches(QKeySequence::SelectNextWord)) MoveCursor(nextWord(), true);
    else if (event->matches(QKeySequence::SelectPreviousWord)) MoveCursor(previousWord(), true);
    else if (event->matches(QKeySequence::MoveToStartOfLine) || event->matches(QKeySequence::MoveToStartOfBlock))
        MoveCursor(0, false);
    else if (event->matches(QKeySequence::MoveToEndOfLine) || event->matches(QKeySequence::MoveToEndOfBlock))
        MoveCursor(static_cast<int>(text_.size()), false);
    else if (event->matches(QKeySequence::SelectStartOfLine) || event->matches(QKeySequence::SelectStartOfBlock))
        MoveCursor(0, true);
    else if (event->matches(QKeySequence::SelectEndOfLine) || event->matches(QKeySequence::SelectEndOfBlock))
        MoveCursor(static_cast<int>(text_.size()), true);
    else if (event->matches(QKeySequence::DeleteStartOfWord)) {
        if (hasSelectedText()) RemoveSelected();
        else RemoveRange(cursor_, PreviousWordStart(cursor_), false);
    } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
        if (hasSelectedText()) RemoveSelected();
        else RemoveRange(cursor_, NextWordStart(cursor_), false);
    } else if (event->matches(QKeySequence::DeleteEndOfLine)) {
        RemoveRange(cursor_, static_cast<int>(text_.size()), true);
    } else if (event->matches(QKeySequence::DeleteCompleteLine)) {
        RemoveRange(0, static_cast<int>(text_.size()), true);
    } else if (event->matches(QKeySequence::Delete)) {
        if (hasSelectedText()) RemoveSelected();
        else Replace(cursor_, NextCharacter(cursor_) - cursor_, {}, EditKind::Delete);
    } else if (event->key() == Qt::Key_Backspace && !control) {
        if (hasSelectedText()) RemoveSelected();
        else if (cursor_ > 0) {
            // A backspace takes one code point back, so that a letter with a mark can be retyped.
            const int start = cursor_ - (cursor_ >= 2 && text_.at(cursor_ - 1).isLowSurrogate() &&
                                                 text_.at(cursor_ - 2).isHighSurrogate()
                                             ? 2
                                             : 1);
            Replace(start, cursor_ - start, {}, EditKind::Backspace);
        }
    } else if (IsAcceptableInput(event)) {
        InsertTyped(event->text(), EditKind::Typing);
    } else {
        event->ignore();
        return;
    }
    // After every key of its own the selection is the primary selection, where there is one.
    SelectionToPrimary();
    event->accept();
}

// ---------------------------------------------------------------- mouse

void LineEditor::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) return QWidget::mousePressEvent(event);
    wordAnchorStart_ = wordAnchorEnd_ = -1;
    if (tripleClick_.isActive() &&
        (event->position().toPoint() - tripleClickAt_).manhattanLength() < QApplication::startDragDistance()) {
        selectAll();
        return;
    }
    // Any button but the right one puts the cursor there (the middle one pastes where it is let go).
    MoveCursor(PositionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void LineEditor::ExtendSelectionTo(const QPoint& point) {
    // Past either edge the cursor goes to the character under the mouse, which scrolls the text as far.
    const int position = PositionAt(point);
    if (wordAnchorStart_ >= 0) {
        // After a double click the selection grows by whole words.
        const auto [start, end] = WordAround(position);
        if (position < wordAnchorStart_) SetSelectionAndCursor(wordAnchorEnd_, start);
        else SetSelectionAndCursor(wordAnchorStart_, std::max(end, wordAnchorEnd_));
        return;
    }
    MoveCursor(position, true);
}

void LineEditor::mouseMoveEvent(QMouseEvent* event) {
    // With the left button down the selection follows the mouse, after a triple click too, as in QLineEdit.
    if (event->buttons() & Qt::LeftButton) ExtendSelectionTo(event->position().toPoint());
}

void LineEditor::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        SelectionToPrimary();
    } else if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        insert(QGuiApplication::clipboard()->text(QClipboard::Selection));
    }
}

void LineEditor::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    // The word that begins at or before the character after the click, without
    // the blanks after it, as QLineEdit selects it.
    const int size = static_cast<int>(text_.size());
    const int position = PositionAt(event->position().toPoint());
    const int start = PreviousWordStart(std::min(position + 1, size));
    int end = NextWordStart(start);
    while (end > position && end > 0 && text_.at(end - 1).isSpace()) --end;
    wordAnchorStart_ = start;
    wordAnchorEnd_ = end;
    // To the word's start, then selecting to its end: two moves, as a reader is told of them.
    MoveCursor(start, false);
    MoveCursor(end, true);
    // A third click soon after, and near, selects the whole line.
    tripleClickAt_ = event->position().toPoint();
    tripleClick_.start(QGuiApplication::styleHints()->mouseDoubleClickInterval(), this);
}

void LineEditor::contextMenuEvent(QContextMenuEvent* event) {
    // Opened and left to itself, as QLineEdit's: it goes when closed, and with the editor.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    auto add = [&](const char* text, QKeySequence::StandardKey key, bool enabled, auto action) {
        QAction* item = menu->addAction(Translated(text) + QLatin1Char('\t') +
                                        QKeySequence(key).toString(QKeySequence::NativeText));
        item->setEnabled(enabled);
        connect(item, &QAction::triggered, this, action);
    };
    const bool selected = hasSelectedText();
    const bool allSelected = selectionStart() == 0 && selectionEnd() == text_.size();
    add("&Undo", QKeySequence::Undo, isUndoAvailable(), [this] { undo(); });
    add("&Redo", QKeySequence::Redo, isRedoAvailable(), [this] { redo(); });
    menu->addSeparator();
    add("Cu&t", QKeySequence::Cut, selected, [this] { cut(); });
    add("&Copy", QKeySequence::Copy, selected, [this] { copy(); });
    add("&Paste", QKeySequence::Paste, !QGuiApplication::clipboard()->text().isEmpty(), [this] { paste(); });
    QAction* remove = menu->addAction(Translated("Delete"));
    remove->setEnabled(selected);
    connect(remove, &QAction::triggered, this, [this] { RemoveSelected(); });
    menu->addSeparator();
    add("Select All", QKeySequence::SelectAll, !text_.isEmpty() && !allSelected, [this] { selectAll(); });
    menu->popup(event->globalPos());
}

// ---------------------------------------------------------------- focus

void LineEditor::focusInEvent(QFocusEvent* event) {
    RestartBlink();
    update();
    QWidget::focusInEvent(event);
}

void LineEditor::focusOutEvent(QFocusEvent* event) {
    // The selection goes when the focus goes elsewhere in the window, not for a menu or another window.
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) deselect();
    blink_.stop();
    cursorShown_ = false;
    update();
    QWidget::focusOutEvent(event);
}

// ---------------------------------------------------------------- input methods

void LineEditor::inputMethodEvent(QInputMethodEvent* event) {
    // The surrounding text given to the input method starts here (inputMethodQuery).
    const int surroundingStart = std::max(0, cursor_ - kWordWindow);
    int anchor = -1, selected = 0;
    for (const QInputMethodEvent::Attribute& attribute : event->attributes())
        if (attribute.type == QInputMethodEvent::Selection) {
            anchor = surroundingStart + attribute.start;
            selected = attribute.length;
        }
    // Input of any kind, a new composition too, takes the place of the selection, as in QLineEdit.
    const bool input = !event->commitString().isEmpty() || event->preeditString() != preedit_ ||
                       event->replacementLength() > 0;
    // A reader is told as QLineEdit tells it: a composition that replaces the
    // selection as a removal; a commit as one change, the removal, the
    // insertion, then the caret and the selection.
    const bool commits = !event->commitString().isEmpty() || event->replacementLength() > 0;
    const int cursorBefore = cursor_;
    if (commits) ++changeDepth_;
    if (input) RemoveSelected();
    if (commits) {
        int start = cursor_, length = 0;
        if (event->replacementLength() > 0 || event->replacementStart() != 0) {
            start = std::clamp(cursor_ + event->replacementStart(), 0, static_cast<int>(text_.size()));
            length = std::clamp(event->replacementLength(), 0, static_cast<int>(text_.size()) - start);
        }
        Replace(start, length, event->commitString(), EditKind::Typing);
        --changeDepth_;
        TellReader(cursorBefore, true);
    }
    preedit_ = event->preeditString();
    preeditCursor_ = static_cast<int>(preedit_.size());
    preeditFormats_.clear();
    for (const QInputMethodEvent::Attribute& attribute : event->attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor) {
            preeditCursor_ = attribute.length > 0 ? attribute.start : -1;
        } else if (attribute.type == QInputMethodEvent::TextFormat) {
            const QTextCharFormat format = qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
            if (format.isValid()) preeditFormats_.append({attribute.start, attribute.length, format});
        }
    }
    if (anchor >= 0 && preedit_.isEmpty()) SetSelectionAndCursor(anchor, std::clamp(anchor + selected, 0, static_cast<int>(text_.size())));
    Changed();
    event->accept();
}

QVariant LineEditor::inputMethodQuery(Qt::InputMethodQuery query) const {
    // Around the cursor only: an input method needs the context of the word, not a whole long line.
    const int surroundingStart = std::max(0, cursor_ - kWordWindow);
    const int surroundingEnd = static_cast<int>(std::min<qint64>(text_.size(), qint64{cursor_} + kWordWindow));
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled();
    case Qt::ImCursorRectangle:
        return InputMethodRect(cursor_);
    case Qt::ImAnchorRectangle:
        return InputMethodRect(anchor_);
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return cursor_ - surroundingStart;
    case Qt::ImAnchorPosition:
        return std::clamp(anchor_, surroundingStart, surroundingEnd) - surroundingStart;
    case Qt::ImAbsolutePosition:
        return cursor_;
    case Qt::ImSurroundingText:
        return text_.mid(surroundingStart, surroundingEnd - surroundingStart);
    case Qt::ImTextBeforeCursor:
        return text_.mid(surroundingStart, cursor_ - surroundingStart);
    case Qt::ImTextAfterCursor:
        return text_.mid(cursor_, surroundingEnd - cursor_);
    case Qt::ImCurrentSelection:
        return selectedText();
    case Qt::ImMaximumTextLength:
        return maxLength();
    case Qt::ImHints:
        return static_cast<int>(inputMethodHints());
    case Qt::ImReadOnly:
        return false;
    default:
        return QWidget::inputMethodQuery(query);
    }
}

}  // namespace toolkit::qt
