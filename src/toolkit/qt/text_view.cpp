/*
 * Rows are kept as start and length pairs into the text, and painting, hit testing and scrolling
 * all work from them; glyphs are shaped only for a row that is painted or hit by the mouse. A
 * resize calls WrapTo, which measures the text through CharacterAdvances and gives the new rows to
 * SetRows. All rows have the same height, so a pixel position turns into a row number by one
 * division. The selection lies between anchor_ and cursor_, which are offsets into the text and
 * not rows, so it survives a new wrapping.
 */
#include "toolkit/qt/text_view.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace toolkit::qt {

namespace {

qsizetype Start(const TextRow& row) { return static_cast<qsizetype>(row.start); }
qsizetype Length(const TextRow& row) { return static_cast<qsizetype>(row.length); }

}  // namespace

CharacterAdvances::CharacterAdvances(const QFont& font) : metrics_(font) {
    // The tab is measured here too, but its entry is replaced below: with a blank 4 pixels wide it
    // counts as 32.
    for (std::size_t c = 0; c < ascii_.size(); ++c) ascii_[c] = metrics_.horizontalAdvance(QChar(static_cast<char16_t>(c)));
    // Tabs are drawn at tab stops eight blanks apart; one is counted as the widest a tab can be.
    ascii_['\t'] = 8 * ascii_[' '];
}

qreal CharacterAdvances::Of(const QString& text, qsizetype at, qsizetype units) {
    const char16_t first = text.at(at).unicode();
    if (units == 1 && first < std::size(ascii_)) return ascii_[first];
    // A surrogate pair is joined into one code point, so its halves never get entries of their
    // own.
    const char32_t key = units == 2 ? QChar::surrogateToUcs4(first, text.at(at + 1).unicode()) : first;
    // One lookup both finds and inserts; the 0.0 is a placeholder, overwritten below when the
    // character is new.
    const auto [found, added] = other_.try_emplace(key, 0.0);
    if (added) found->second = QChar::isMark(key) ? 0.0 : metrics_.horizontalAdvance(text.mid(at, units));
    return found->second;
}

WrappedTextView::WrappedTextView(QString text, QWidget* parent) : QAbstractScrollArea(parent), text_(std::move(text)) {
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    verticalScrollBar()->setSingleStep(RowHeight());
}

// Rounded up to whole pixels, 15.2 to 16, so that neighbouring rows do not overlap and row
// positions stay integers.
int WrappedTextView::RowHeight() const { return static_cast<int>(std::ceil(QFontMetricsF(font()).height())); }

qsizetype WrappedTextView::WrapTo(int width) {
    // A resize that changes only the height ends here and keeps the rows. The initial width of -1
    // makes the first real width wrap.
    if (width == wrapWidth_) return static_cast<qsizetype>(rows_.size());
    CharacterAdvances advances(font());
    const CharacterAdvance advance = [&](std::size_t at, std::size_t units) {
        return advances.Of(text_, static_cast<qsizetype>(at), static_cast<qsizetype>(units));
    };
    SetRows(WrapTextRows(Utf16(text_), width, advance).rows, width);
    return static_cast<qsizetype>(rows_.size());
}

// The rows must index this view's own text. Storing the width spares a second wrapping: with a
// frame, a viewport 404 pixels wide asks for 404 - 4 = 400, and rows already set for 400 are kept.
void WrappedTextView::SetRows(std::vector<TextRow> rows, int width) {
    rows_ = std::move(rows);
    wrapWidth_ = width;
    UpdateScrollRange();
    viewport()->update();
}

void WrappedTextView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    WrapTo(viewport()->width() - 2 * Padding());
    // Needed although SetRows does it too: WrapTo returns early at an unchanged width, while the
    // new height still changes the page step and the range.
    UpdateScrollRange();
}

// The distances are not needed, since painting reads the scroll bar's value afresh.
void WrappedTextView::scrollContentsBy(int, int) { viewport()->update(); }

void WrappedTextView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    painter.setPen(palette().color(foregroundRole()));
    const int height = RowHeight();
    // Added to a y in the viewport, this gives the y within the rows. With rows of 16, padding 2
    // and the bar at 100 it is 98, so painting from y 0 starts at row 98 / 16 = 6, drawn at 96 -
    // 98 = -2, partly above the edge.
    const int top = verticalScrollBar()->value() - Padding();
    const qsizetype first = std::max(0, (event->rect().top() + top) / height);
    const auto [selectionStart, selectionEnd] = std::minmax(anchor_, cursor_);
    for (qsizetype row = first; row < static_cast<qsizetype>(rows_.size()); ++row) {
        const int y = static_cast<int>(row) * height - top;
        if (y > event->rect().bottom()) break;
        const TextRow& r = rows_[static_cast<std::size_t>(row)];
        QList<QTextLayout::FormatRange> selections;
        // The part of the selection inside this row, made relative to the row because its layout
        // holds only the row's text. For a row of 20 units from 40 and a selection from 50 to 70,
        // it is 50 to 60, so start 10 and length 10.
        const qsizetype from = std::max(selectionStart, Start(r));
        const qsizetype to = std::min(selectionEnd, Start(r) + Length(r));
        if (from < to) {
            QTextLayout::FormatRange selected;
            selected.start = static_cast<int>(from - Start(r));
            selected.length = static_cast<int>(to - from);
            selected.format.setBackground(palette().brush(QPalette::Highlight));
            selected.format.setForeground(palette().brush(QPalette::HighlightedText));
            selections.append(selected);
        }
        RowLayout(row)->draw(&painter, QPointF(Padding(), y), selections);
    }
}

void WrappedTextView::mousePressEvent(QMouseEvent* event) {
    // Other buttons leave the selection alone, so the context menu can still copy it.
    if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
    cursor_ = OffsetAt(event->position().toPoint());
    // With Shift the anchor stays and the click extends the selection; without it both ends meet
    // and nothing is selected.
    if (!(event->modifiers() & Qt::ShiftModifier)) anchor_ = cursor_;
    viewport()->update();
}

void WrappedTextView::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return QAbstractScrollArea::mouseMoveEvent(event);
    const QPoint at = event->position().toPoint();
    // Dragging above or below the view scrolls it.
    if (at.y() < 0) verticalScrollBar()->setValue(verticalScrollBar()->value() - RowHeight());
    if (at.y() > viewport()->height()) verticalScrollBar()->setValue(verticalScrollBar()->value() + RowHeight());
    // Taken after the scrolling, because OffsetAt reads the scroll bar: the selection then reaches
    // the row that has just come into view.
    cursor_ = OffsetAt(at);
    viewport()->update();
}

void WrappedTextView::mouseReleaseEvent(QMouseEvent* event) {
    // Like Qt's text views: on X11 a selection made with the mouse is also the primary selection.
    if (event->button() == Qt::LeftButton && anchor_ != cursor_ && QGuiApplication::clipboard()->supportsSelection())
        QGuiApplication::clipboard()->setText(SelectedText(), QClipboard::Selection);
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void WrappedTextView::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Copy) {
        Copy();
    } else if (event == QKeySequence::SelectAll) {
        SelectAll();
    } else if (event == QKeySequence::MoveToStartOfDocument) {
        verticalScrollBar()->setValue(verticalScrollBar()->minimum());
    } else if (event == QKeySequence::MoveToEndOfDocument) {
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    } else {
        // Scrolls with the arrows and the page keys; leaves Enter and Escape to the box.
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void WrappedTextView::contextMenuEvent(QContextMenuEvent* event) {
    QMenu menu(this);
    QAction* copy = menu.addAction(QStringLiteral("&Copy"), [this] { Copy(); });
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(anchor_ != cursor_);
    menu.addAction(QStringLiteral("Select All"), [this] { SelectAll(); })->setShortcut(QKeySequence::SelectAll);
    menu.exec(event->globalPos());
}

// Lays out one row as a single line, for painting and for hit testing alike, so a click lands on
// the character drawn there. Wrapping is off because the row is already broken: shaped text may
// come out wider than the sum of its single advances and must not break again.
std::unique_ptr<QTextLayout> WrappedTextView::RowLayout(qsizetype row) const {
    const TextRow& r = rows_[static_cast<std::size_t>(row)];
    auto layout = std::make_unique<QTextLayout>(text_.mid(Start(r), Length(r)), font());
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(8 * QFontMetricsF(font()).horizontalAdvance(QChar(' ')));
    layout->setTextOption(option);
    layout->beginLayout();
    layout->createLine();
    layout->endLayout();
    return layout;
}

// The text offset nearest to a point in the viewport. Points above the text give 0, points below
// it the end of the last row.
qsizetype WrappedTextView::OffsetAt(QPoint at) const {
    if (rows_.empty()) return 0;
    const int y = at.y() + verticalScrollBar()->value() - Padding();
    const qsizetype row = std::clamp<qsizetype>(y / RowHeight(), 0, static_cast<qsizetype>(rows_.size()) - 1);
    // Checked separately because division rounds towards zero: -5 / 16 is row 0, and x would then
    // pick a place within the first row.
    if (y < 0) return 0;
    const TextRow& r = rows_[static_cast<std::size_t>(row)];
    if (y >= static_cast<int>(rows_.size()) * RowHeight()) return Start(r) + Length(r);
    return Start(r) + RowLayout(row)->lineAt(0).xToCursor(at.x() - Padding());
}

QString WrappedTextView::SelectedText() const {
    // Dragging backwards puts the cursor before the anchor, so the ends are sorted: anchor 9 and
    // cursor 4 give 5 units from 4.
    const auto [from, to] = std::minmax(anchor_, cursor_);
    return text_.mid(from, to - from);
}

void WrappedTextView::Copy() const {
    // With nothing selected the clipboard keeps what it had.
    if (anchor_ != cursor_) QGuiApplication::clipboard()->setText(SelectedText());
}

void WrappedTextView::SelectAll() {
    anchor_ = 0;
    cursor_ = text_.size();
    viewport()->update();
}

void WrappedTextView::UpdateScrollRange() {
    verticalScrollBar()->setPageStep(viewport()->height());
    // Content 1000 pixels high in a viewport of 300 scrolls from 0 to 700; content that fits gets
    // the range 0 to 0.
    verticalScrollBar()->setRange(0, std::max(0, ContentHeight() - viewport()->height()));
}

}  // namespace toolkit::qt
