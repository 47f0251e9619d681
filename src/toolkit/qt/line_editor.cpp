#include "toolkit/qt/line_editor.h"

#include <QAccessible>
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

#include <algorithm>

#include "toolkit/qt/line_editor_accessible.h"
#include "toolkit/qt/unicode_facts.h"

namespace toolkit::qt {

namespace {

// Characters around the cursor that an input method is given as its context.
constexpr int kSurroundingText = 256;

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

// ---------------------------------------------------------------- the editor

LineEditor::LineEditor(QWidget* parent) : QWidget(parent), model_(QtUnicodeFacts(), *this) {
    InstallLineEditorAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setAttribute(Qt::WA_KeyCompression);
    setAttribute(Qt::WA_MacShowFocusRect);
    setCursor(Qt::IBeamCursor);
    setBackgroundRole(QPalette::Base);
    setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    // Styles measure and draw a QLineEdit's frame differently from any other
    // widget's (Adwaita's is wider): an empty one stands in for this editor
    // wherever the style is asked about it, so that both look alike. It lies
    // over the editor, takes no focus or mouse and paints nothing itself; it
    // is not hidden, since a style that animates its frame (Adwaita's focus
    // colour) repaints the stand-in, and a hidden one is never repainted:
    // its repaints show the editor beneath it, as painted anew.
    styleTwin_ = new QLineEdit(this);
    styleTwin_->setObjectName(QStringLiteral("styleTwin"));
    styleTwin_->setFocusPolicy(Qt::NoFocus);
    styleTwin_->setAttribute(Qt::WA_TransparentForMouseEvents);
    styleTwin_->installEventFilter(this);
}

LineEditor::~LineEditor() = default;

void LineEditor::setText(const QString& text) {
    preedit_.clear();
    model_.SetText(text.toStdU16String());
}

bool LineEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == styleTwin_ && event->type() == QEvent::Paint) return true;
    return QWidget::eventFilter(watched, event);
}

bool LineEditor::ReaderListens() const { return QAccessible::isActive(); }

void LineEditor::Tell(const editing::ReaderNote& note) {
    using Kind = editing::ReaderNote::Kind;
    switch (note.kind) {
    case Kind::Caret: {
        QAccessibleTextCursorEvent event(this, note.position);
        return QAccessible::updateAccessibility(&event);
    }
    case Kind::Selection: {
        QAccessibleTextSelectionEvent event(this, note.position, note.end);
        event.setCursorPosition(note.caret);
        return QAccessible::updateAccessibility(&event);
    }
    case Kind::Removed: {
        QAccessibleTextRemoveEvent event(this, note.position, QString::fromStdU16String(note.removed));
        return QAccessible::updateAccessibility(&event);
    }
    case Kind::Inserted: {
        QAccessibleTextInsertEvent event(this, note.position, QString::fromStdU16String(note.inserted));
        return QAccessible::updateAccessibility(&event);
    }
    case Kind::Replaced: {
        QAccessibleTextUpdateEvent event(this, note.position, QString::fromStdU16String(note.removed),
                                         QString::fromStdU16String(note.inserted));
        return QAccessible::updateAccessibility(&event);
    }
    }
}

void LineEditor::Changed() {
    layoutValid_ = false;
    RestartBlink();
    update();
    updateMicroFocus();
}

void LineEditor::cut() {
    if (!hasSelectedText()) return;
    copy();
    model_.RemoveSelected();
}

void LineEditor::copy() const {
    if (hasSelectedText()) QGuiApplication::clipboard()->setText(selectedText());
}

void LineEditor::paste() {
    const QString pasted = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    if (!pasted.isEmpty() || hasSelectedText()) insert(pasted);
}

// What a line deletion took out goes to the clipboard, as QLineEdit's Ctrl+K and Ctrl+U do.
void LineEditor::ToClipboard(const std::u16string& text) const {
    if (!text.empty()) QGuiApplication::clipboard()->setText(QString::fromStdU16String(text));
}

void LineEditor::SelectionToPrimary() const {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (hasSelectedText() && clipboard->supportsSelection()) clipboard->setText(selectedText(), QClipboard::Selection);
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
    // The caret's rectangle as QLineEdit repaints it, a few pixels wider each
    // side: in text of both directions the caret carries a mark of its
    // direction beside it, which must go with it.
    update(InputMethodRect(cursorPosition()));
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
    const QMargins margins = styleTwin_->textMargins();
    const int height = std::max(metrics.height(), std::max(14, iconSize - 2)) + 2 * kVerticalMargin + margins.top() +
                       margins.bottom();
    const int width =
        metrics.horizontalAdvance(QLatin1Char('x')) * 17 + 2 * kHorizontalMargin + margins.left() + margins.right();
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), styleTwin_);
}

QSize LineEditor::minimumSizeHint() const {
    ensurePolished();
    const QFontMetrics metrics(font());
    const QMargins margins = styleTwin_->textMargins();
    const int height = metrics.height() + std::max(2 * kVerticalMargin, metrics.leading()) + margins.top() + margins.bottom();
    const int width = metrics.maxWidth() + 2 * kHorizontalMargin + margins.left() + margins.right();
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
    if (Size() <= kWholeLineLimit) scrolled_ = false;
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
        const int at = LayoutPosition(model_.Cursor()) + (preeditShown_ ? preeditCursor_ : 0);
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
    // The stand-in is polished right after this editor, at this editor's size,
    // as a QLineEdit here would be: a style may decide by the size then.
    if (event->type() == QEvent::Polish) styleTwin_->resize(size());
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
    // The arrows move in reading order (the model turns them in a right-to-left line).
    const bool toEdge = EndsSelectionAtItsEdge();
    if (event->matches(QKeySequence::Undo)) undo();
    else if (event->matches(QKeySequence::Redo)) redo();
    else if (event->matches(QKeySequence::SelectAll)) selectAll();
    else if (event->matches(QKeySequence::Copy)) copy();
    else if (event->matches(QKeySequence::Cut)) cut();
    else if (event->matches(QKeySequence::Paste)) paste();
    else if (event->matches(QKeySequence::MoveToNextChar)) model_.CharacterRight(false, toEdge);
    else if (event->matches(QKeySequence::MoveToPreviousChar)) model_.CharacterLeft(false, toEdge);
    else if (event->matches(QKeySequence::SelectNextChar)) model_.CharacterRight(true, toEdge);
    else if (event->matches(QKeySequence::SelectPreviousChar)) model_.CharacterLeft(true, toEdge);
    else if (event->matches(QKeySequence::MoveToNextWord)) model_.WordRight(false);
    else if (event->matches(QKeySequence::MoveToPreviousWord)) model_.WordLeft(false);
    else if (event->matches(QKeySequence::SelectNextWord)) model_.WordRight(true);
    else if (event->matches(QKeySequence::SelectPreviousWord)) model_.WordLeft(true);
    else if (event->matches(QKeySequence::MoveToStartOfLine) || event->matches(QKeySequence::MoveToStartOfBlock))
        model_.MoveCursor(0, false);
    else if (event->matches(QKeySequence::MoveToEndOfLine) || event->matches(QKeySequence::MoveToEndOfBlock))
        model_.MoveCursor(Size(), false);
    else if (event->matches(QKeySequence::SelectStartOfLine) || event->matches(QKeySequence::SelectStartOfBlock))
        model_.MoveCursor(0, true);
    else if (event->matches(QKeySequence::SelectEndOfLine) || event->matches(QKeySequence::SelectEndOfBlock))
        model_.MoveCursor(Size(), true);
    else if (event->matches(QKeySequence::DeleteStartOfWord)) model_.DeleteWordBackward();
    else if (event->matches(QKeySequence::DeleteEndOfWord)) model_.DeleteWordForward();
    else if (event->matches(QKeySequence::DeleteEndOfLine)) ToClipboard(model_.DeleteToEndOfLine());
    else if (event->matches(QKeySequence::DeleteCompleteLine)) ToClipboard(model_.DeleteLine());
    else if (event->matches(QKeySequence::Delete)) model_.Delete();
    else if (event->key() == Qt::Key_Backspace && !control) model_.Backspace();
    else if (IsAcceptableInput(event)) model_.Type(Utf16(event->text()));
    else {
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
    model_.ForgetSelectedWord();
    if (tripleClick_.isActive() &&
        (event->position().toPoint() - tripleClickAt_).manhattanLength() < QApplication::startDragDistance()) {
        selectAll();
        return;
    }
    // Any button but the right one puts the cursor there (the middle one pastes where it is let go).
    model_.MoveCursor(PositionAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
}

void LineEditor::mouseMoveEvent(QMouseEvent* event) {
    // With the left button down the selection follows the mouse, after a triple click too, as in QLineEdit.
    // Past either edge the cursor goes to the character under the mouse, which scrolls the text as far.
    if (event->buttons() & Qt::LeftButton) model_.ExtendSelectionTo(PositionAt(event->position().toPoint()));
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
    model_.SelectWordAt(PositionAt(event->position().toPoint()));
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
    const bool allSelected = selectionStart() == 0 && selectionEnd() == Size();
    add("&Undo", QKeySequence::Undo, isUndoAvailable(), [this] { undo(); });
    add("&Redo", QKeySequence::Redo, isRedoAvailable(), [this] { redo(); });
    menu->addSeparator();
    add("Cu&t", QKeySequence::Cut, selected, [this] { cut(); });
    add("&Copy", QKeySequence::Copy, selected, [this] { copy(); });
    add("&Paste", QKeySequence::Paste, !QGuiApplication::clipboard()->text().isEmpty(), [this] { paste(); });
    QAction* remove = menu->addAction(Translated("Delete"));
    remove->setEnabled(selected);
    connect(remove, &QAction::triggered, this, [this] { model_.RemoveSelected(); });
    menu->addSeparator();
    add("Select All", QKeySequence::SelectAll, Size() > 0 && !allSelected, [this] { selectAll(); });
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
    const int surroundingStart = std::max(0, cursorPosition() - kSurroundingText);
    int anchor = -1, selected = 0;
    for (const QInputMethodEvent::Attribute& attribute : event->attributes())
        if (attribute.type == QInputMethodEvent::Selection) {
            anchor = surroundingStart + attribute.start;
            selected = attribute.length;
        }
    // Input of any kind, a new composition too, takes the place of the selection, as in QLineEdit.
    const bool input = !event->commitString().isEmpty() || event->preeditString() != preedit_ ||
                       event->replacementLength() > 0;
    const bool commits = !event->commitString().isEmpty() || event->replacementLength() > 0;
    model_.InputMethod(input, commits, event->replacementStart(), event->replacementLength(),
                       Utf16(event->commitString()));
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
    if (anchor >= 0 && preedit_.isEmpty()) model_.SetSelectionAndCursor(anchor, std::clamp(anchor + selected, 0, Size()));
    Changed();
    event->accept();
}

QVariant LineEditor::inputMethodQuery(Qt::InputMethodQuery query) const {
    // Around the cursor only: an input method needs the context of the word, not a whole long line.
    const int cursor = cursorPosition();
    const int surroundingStart = std::max(0, cursor - kSurroundingText);
    const int surroundingEnd = static_cast<int>(std::min<qint64>(Size(), qint64{cursor} + kSurroundingText));
    const QStringView text(model_.Text());
    switch (query) {
    case Qt::ImEnabled:
        return isEnabled();
    case Qt::ImCursorRectangle:
        return InputMethodRect(cursor);
    case Qt::ImAnchorRectangle:
        return InputMethodRect(model_.Anchor());
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return cursor - surroundingStart;
    case Qt::ImAnchorPosition:
        return std::clamp(model_.Anchor(), surroundingStart, surroundingEnd) - surroundingStart;
    case Qt::ImAbsolutePosition:
        return cursor;
    case Qt::ImSurroundingText:
        return text.mid(surroundingStart, surroundingEnd - surroundingStart).toString();
    case Qt::ImTextBeforeCursor:
        return text.mid(surroundingStart, cursor - surroundingStart).toString();
    case Qt::ImTextAfterCursor:
        return text.mid(cursor, surroundingEnd - cursor).toString();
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
