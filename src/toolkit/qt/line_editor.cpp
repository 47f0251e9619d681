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
}

LineEditor::~LineEditor() = default;

void LineEditor::setText(const QString& text) {
    const QString old = text_;
    text_ = text.left(maxLength());
    cursor_ = anchor_ = static_cast<int>(text_.size());
    preedit_.clear();
    undo_.clear();
    redo_.clear();
    lastMerge_ = Merge::None;
    if (QAccessible::isActive()) {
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

void LineEditor::selectAll() { SetSelectionAndCursor(0, static_cast<int>(text_.size())); }

void LineEditor::deselect() { SetSelectionAndCursor(cursor_, cursor_); }

void LineEditor::insert(const QString& text) {
    if (hasSelectedText()) Replace(selectionStart(), selectionEnd() - selectionStart(), text, Merge::None);
    else Replace(cursor_, 0, text, Merge::None);
}

void LineEditor::Replace(int position, int length, const QString& text, Merge merge) {
    const QString inserted = text.left(maxLength() - (static_cast<int>(text_.size()) - length));
    if (length == 0 && inserted.isEmpty()) return;
    const int insertedSize = static_cast<int>(inserted.size());
    const QString removed = text_.mid(position, length);
    Step* last = undo_.empty() ? nullptr : &undo_.back();
    const bool merges = merge != Merge::None && merge == lastMerge_ && last != nullptr &&
                        ((merge == Merge::Typing && last->removed.isEmpty() && position == last->position + last->inserted) ||
                         (merge == Merge::Backspace && last->inserted == 0 && position + length == last->position) ||
                         (merge == Merge::Delete && last->inserted == 0 && position == last->position));
    if (merges) {
        if (merge == Merge::Typing) last->inserted += insertedSize;
        else if (merge == Merge::Backspace) {
            last->removed.prepend(removed);
            last->position = position;
        } else last->removed.append(removed);
    } else {
        undo_.push_back({position, removed, insertedSize, cursor_, anchor_});
    }
    redo_.clear();
    lastMerge_ = merge;
    text_.replace(position, length, inserted);
    cursor_ = anchor_ = position + insertedSize;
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
    Changed();
}

void LineEditor::ApplyStep(std::vector<Step>& from, std::vector<Step>& to) {
    if (from.empty()) return;
    Step step = std::move(from.back());
    from.pop_back();
    const QString taken = text_.mid(step.position, step.inserted);
    text_.replace(step.position, step.inserted, step.removed);
    to.push_back({step.position, taken, static_cast<int>(step.removed.size()), cursor_, anchor_});
    cursor_ = step.cursorBefore;
    anchor_ = step.anchorBefore;
    lastMerge_ = Merge::None;
    if (QAccessible::isActive()) {
        QAccessibleTextUpdateEvent event(this, step.position, taken, step.removed);
        QAccessible::updateAccessibility(&event);
    }
    Changed();
}

void LineEditor::undo() { ApplyStep(undo_, redo_); }

void LineEditor::redo() { ApplyStep(redo_, undo_); }

void LineEditor::cut() {
    if (!hasSelectedText()) return;
    copy();
    Replace(selectionStart(), selectionEnd() - selectionStart(), {}, Merge::None);
}

void LineEditor::copy() const {
    if (hasSelectedText()) QGuiApplication::clipboard()->setText(selectedText());
}

void LineEditor::paste() { insert(QGuiApplication::clipboard()->text(QClipboard::Clipboard)); }

void LineEditor::SelectionToPrimary() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (hasSelectedText() && clipboard->supportsSelection()) clipboard->setText(selectedText(), QClipboard::Selection);
}

void LineEditor::MoveCursor(int position, bool select) {
    position = std::clamp(position, 0, static_cast<int>(text_.size()));
    SetSelectionAndCursor(select ? anchor_ : position, position);
}

void LineEditor::SetSelectionAndCursor(int anchor, int cursor) {
    lastMerge_ = Merge::None;
    if (anchor == anchor_ && cursor == cursor_) return;
    const bool selectionChanged = !(anchor == cursor && anchor_ == cursor_);
    anchor_ = anchor;
    cursor_ = cursor;
    if (QAccessible::isActive()) {
        if (selectionChanged) {
            QAccessibleTextSelectionEvent event(this, std::min(anchor, cursor), std::max(anchor, cursor));
            event.setCursorPosition(cursor);
            QAccessible::updateAccessibility(&event);
        } else {
            QAccessibleTextCursorEvent event(this, cursor);
            QAccessible::updateAccessibility(&event);
        }
    }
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
    return style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
}

// The top left of the first character shown: a small blank in from the left,
// the line centred in height on the font's line height, as QLineEdit does.
QPointF LineEditor::TextOrigin() const {
    const QRect r = ContentsRect();
    return QPointF(r.x() + kHorizontalMargin, r.y() + (r.height() - fontMetrics().height() + 1) / 2);
}

int LineEditor::CursorWidth() const { return style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this); }

int LineEditor::TextWidthAvailable() const {
    return std::max(1, ContentsRect().width() - 2 * kHorizontalMargin - CursorWidth());
}

std::unique_ptr<QTextLayout> LineEditor::LayOut(int first, int end) const {
    preeditShown_ = !preedit_.isEmpty() && first <= cursor_ && cursor_ <= end;
    QString shown = text_.mid(first, end - first);
    QList<QTextLayout::FormatRange> formats;
    if (preeditShown_) {
        shown.insert(cursor_ - first, preedit_);
        for (QTextLayout::FormatRange range : preeditFormats_) {
            range.start += cursor_ - first;
            formats.append(range);
        }
    }
    auto layout = std::make_unique<QTextLayout>(shown, font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(layoutDirection());
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout->setTextOption(option);
    layout->setFormats(formats);
    layout->setCacheEnabled(true);
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    return layout;
}

// The first character from which the text up to `end` (and the preedit
// there) just fits the field. Lays out only about a field's width of text.
int LineEditor::StartForRightEdge(int end) const {
    const int available = TextWidthAvailable();
    const int average = std::max(1, fontMetrics().averageCharWidth());
    for (qint64 count = 2 * available / average + 8;; count *= 2) {
        const int first = ClusterStartAtOrBefore(static_cast<int>(std::max<qint64>(0, end - count)));
        const std::unique_ptr<QTextLayout> layout = LayOut(first, end);
        const QTextLine line = layout->lineAt(0);
        const qreal width = line.naturalTextWidth();
        if (width <= available) {
            if (first == 0) return 0;
            continue;
        }
        // The first cursor position whose distance from the end fits.
        int at = line.xToCursor(width - available, QTextLine::CursorBetweenCharacters);
        while (at < layout->text().size() && width - line.cursorToX(at) > available) at = layout->nextCursorPosition(at);
        const int offset = at - (preeditShown_ && at > cursor_ - first ? static_cast<int>(preedit_.size()) : 0);
        return std::min(first + std::max(offset, 0), end);
    }
}

void LineEditor::EnsureLayout() const {
    if (layoutValid_) return;
    const int size = static_cast<int>(text_.size());
    // Scroll as little as shows the cursor, and fill the field when the end of the text is in view.
    scroll_ = std::clamp(scroll_, 0, size);
    if (cursor_ < scroll_) scroll_ = ClusterStartAtOrBefore(cursor_);
    scroll_ = std::max(scroll_, StartForRightEdge(cursor_));
    scroll_ = std::min(scroll_, StartForRightEdge(size));
    // Lay out from there as much as fills the field.
    const int available = ContentsRect().width() - kHorizontalMargin;
    const int average = std::max(1, fontMetrics().averageCharWidth());
    for (qint64 count = 2 * available / average + 8;; count *= 2) {
        int end = static_cast<int>(std::min<qint64>(size, scroll_ + count));
        if (end < size) end = ClusterStartAtOrBefore(end);
        shown_ = LayOut(scroll_, end);
        shownEnd_ = end;
        if (end == size || shown_->lineAt(0).naturalTextWidth() > available) break;
    }
    layoutValid_ = true;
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

int LineEditor::PositionAt(const QPoint& point) const {
    EnsureLayout();
    const qreal x = point.x() - TextOrigin().x();
    if (x < 0) return scroll_;
    return TextPosition(shown_->lineAt(0).xToCursor(x, QTextLine::CursorBetweenCharacters));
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
    return QRect(static_cast<int>(x), static_cast<int>(origin.y()), CursorWidth(), fontMetrics().height());
}

// ---------------------------------------------------------------- look

void LineEditor::initStyleOption(QStyleOptionFrame* option) const {
    option->initFrom(this);
    option->rect = contentsRect();
    option->lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, option, this);
    option->midLineWidth = 0;
    option->state |= QStyle::State_Sunken;
    option->features = QStyleOptionFrame::None;
}

QSize LineEditor::sizeHint() const {
    ensurePolished();
    const QFontMetrics metrics(font());
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    const int height = std::max(metrics.height(), std::max(14, iconSize - 2)) + 2 * kVerticalMargin;
    const int width = metrics.horizontalAdvance(QLatin1Char('x')) * 17 + 2 * kHorizontalMargin;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

QSize LineEditor::minimumSizeHint() const {
    ensurePolished();
    const QFontMetrics metrics(font());
    const int height = metrics.height() + std::max(2 * kVerticalMargin, metrics.leading());
    const int width = metrics.maxWidth() + 2 * kHorizontalMargin;
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), this);
}

void LineEditor::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect contents = ContentsRect();
    painter.setClipRect(contents);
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
    const bool blinkOverSelection = style()->styleHint(QStyle::SH_BlinkCursorWhenTextSelected, nullptr, this);
    if (cursorShown_ && (!hasSelectedText() || blinkOverSelection) && !(preeditShown_ && preeditCursor_ < 0)) {
        const int at = LayoutPosition(cursor_) + (preeditShown_ ? preeditCursor_ : 0);
        shown_->drawCursor(&painter, origin, at, CursorWidth());
    }
}

void LineEditor::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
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
    if (event->matches(QKeySequence::Undo)) undo();
    else if (event->matches(QKeySequence::Redo)) redo();
    else if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        SelectionToPrimary();
    } else if (event->matches(QKeySequence::Copy)) copy();
    else if (event->matches(QKeySequence::Cut)) cut();
    else if (event->matches(QKeySequence::Paste)) paste();
    else if (event->matches(QKeySequence::MoveToNextChar)) {
        MoveCursor(hasSelectedText() ? selectionEnd() : NextCharacter(cursor_), false);
    } else if (event->matches(QKeySequence::MoveToPreviousChar)) {
        MoveCursor(hasSelectedText() ? selectionStart() : PreviousCharacter(cursor_), false);
    } else if (event->matches(QKeySequence::SelectNextChar)) {
        MoveCursor(NextCharacter(cursor_), true);
        SelectionToPrimary();
    } else if (event->matches(QKeySequence::SelectPreviousChar)) {
        MoveCursor(PreviousCharacter(cursor_), true);
        SelectionToPrimary();
    } else if (event->matches(QKeySequence::MoveToNextWord)) MoveCursor(NextWordStart(cursor_), false);
    else if (event->matches(QKeySequence::MoveToPreviousWord)) MoveCursor(PreviousWordStart(cursor_), false);
    else if (event->matches(QKeySequence::SelectNextWord)) {
        MoveCursor(NextWordStart(cursor_), true);
        SelectionToPrimary();
    } else if (event->matches(QKeySequence::SelectPreviousWord)) {
        MoveCursor(PreviousWordStart(cursor_), true);
        SelectionToPrimary();
    } else if (event->matches(QKeySequence::MoveToStartOfLine) || event->matches(QKeySequence::MoveToStartOfBlock))
        MoveCursor(0, false);
    else if (event->matches(QKeySequence::MoveToEndOfLine) || event->matches(QKeySequence::MoveToEndOfBlock))
        MoveCursor(static_cast<int>(text_.size()), false);
    else if (event->matches(QKeySequence::SelectStartOfLine) || event->matches(QKeySequence::SelectStartOfBlock)) {
        MoveCursor(0, true);
        SelectionToPrimary();
    } else if (event->matches(QKeySequence::SelectEndOfLine) || event->matches(QKeySequence::SelectEndOfBlock)) {
        MoveCursor(static_cast<int>(text_.size()), true);
        SelectionToPrimary();
    } else if (event->matches(QKeySequence::DeleteStartOfWord)) {
        if (hasSelectedText()) insert({});
        else {
            const int start = PreviousWordStart(cursor_);
            Replace(start, cursor_ - start, {}, Merge::None);
        }
    } else if (event->matches(QKeySequence::DeleteEndOfWord)) {
        if (hasSelectedText()) insert({});
        else Replace(cursor_, NextWordStart(cursor_) - cursor_, {}, Merge::None);
    } else if (event->matches(QKeySequence::DeleteEndOfLine)) {
        Replace(cursor_, static_cast<int>(text_.size()) - cursor_, {}, Merge::None);
    } else if (event->matches(QKeySequence::DeleteCompleteLine)) {
        Replace(0, static_cast<int>(text_.size()), {}, Merge::None);
    } else if (event->matches(QKeySequence::Delete)) {
        if (hasSelectedText()) insert({});
        else Replace(cursor_, NextCharacter(cursor_) - cursor_, {}, Merge::Delete);
    } else if (event->key() == Qt::Key_Backspace && !control) {
        if (hasSelectedText()) insert({});
        else if (cursor_ > 0) {
            // A backspace takes one code point back, so that a letter with a mark can be retyped.
            const int start = cursor_ - (cursor_ >= 2 && text_.at(cursor_ - 1).isLowSurrogate() &&
                                                 text_.at(cursor_ - 2).isHighSurrogate()
                                             ? 2
                                             : 1);
            Replace(start, cursor_ - start, {}, Merge::Backspace);
        }
    } else if (IsAcceptableInput(event)) {
        if (hasSelectedText()) insert(event->text());
        else Replace(cursor_, 0, event->text(), Merge::Typing);
    } else {
        event->ignore();
        return;
    }
    event->accept();
}

// ---------------------------------------------------------------- mouse

void LineEditor::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (clipboard->supportsSelection()) {
            MoveCursor(PositionAt(event->position().toPoint()), false);
            insert(clipboard->text(QClipboard::Selection));
        }
        return;
    }
    if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
    wordAnchorStart_ = wordAnchorEnd_ = -1;
    selectingWithMouse_ = true;
    MoveCursor(PositionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void LineEditor::ExtendSelectionTo(const QPoint& point) {
    EnsureLayout();
    // Past the left edge the selection grows a character at a time, which scrolls the text.
    int position = point.x() < ContentsRect().left() ? PreviousCharacter(scroll_) : PositionAt(point);
    if (point.x() > ContentsRect().right()) position = std::max(position, NextCharacter(cursor_));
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
    if (selectingWithMouse_ && (event->buttons() & Qt::LeftButton)) ExtendSelectionTo(event->position().toPoint());
}

void LineEditor::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && selectingWithMouse_) {
        selectingWithMouse_ = false;
        SelectionToPrimary();
    }
}

void LineEditor::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const auto [start, end] = WordAround(PositionAt(event->position().toPoint()));
    wordAnchorStart_ = start;
    wordAnchorEnd_ = end;
    selectingWithMouse_ = true;
    SetSelectionAndCursor(start, end);
}

void LineEditor::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    auto add = [&](const char* text, QKeySequence::StandardKey key, bool enabled, auto action) {
        QAction* item = menu.addAction(Translated(text) + QLatin1Char('\t') +
                                       QKeySequence(key).toString(QKeySequence::NativeText));
        item->setEnabled(enabled);
        connect(item, &QAction::triggered, this, action);
    };
    const bool selected = hasSelectedText();
    add("&Undo", QKeySequence::Undo, isUndoAvailable(), [this] { undo(); });
    add("&Redo", QKeySequence::Redo, isRedoAvailable(), [this] { redo(); });
    menu.addSeparator();
    add("Cu&t", QKeySequence::Cut, selected, [this] { cut(); });
    add("&Copy", QKeySequence::Copy, selected, [this] { copy(); });
    add("&Paste", QKeySequence::Paste, !QGuiApplication::clipboard()->text().isEmpty(), [this] { paste(); });
    QAction* remove = menu.addAction(Translated("Delete"));
    remove->setEnabled(selected);
    connect(remove, &QAction::triggered, this, [this] { insert({}); });
    menu.addSeparator();
    add("Select All", QKeySequence::SelectAll, !text_.isEmpty(), [this] { selectAll(); });
    menu.exec(event->globalPos());
}

// ---------------------------------------------------------------- focus

void LineEditor::focusInEvent(QFocusEvent* event) {
    RestartBlink();
    update();
    QWidget::focusInEvent(event);
}

void LineEditor::focusOutEvent(QFocusEvent* event) {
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
    if (!event->commitString().isEmpty() || event->replacementLength() > 0) {
        int start = cursor_, length = 0;
        if (hasSelectedText()) {
            start = selectionStart();
            length = selectionEnd() - start;
        }
        if (event->replacementLength() > 0 || event->replacementStart() != 0) {
            start = std::clamp(cursor_ + event->replacementStart(), 0, static_cast<int>(text_.size()));
            length = std::clamp(event->replacementLength(), 0, static_cast<int>(text_.size()) - start);
        }
        Replace(start, length, event->commitString(), Merge::None);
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
    if (preeditFormats_.isEmpty() && !preedit_.isEmpty()) {
        QTextCharFormat underlined;
        underlined.setFontUnderline(true);
        preeditFormats_.append({0, static_cast<int>(preedit_.size()), underlined});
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
        return cursorRect();
    case Qt::ImAnchorRectangle:
        return cursorRect();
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
