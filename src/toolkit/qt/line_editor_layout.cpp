// The line editor's layout: which part of the line is laid out, how it
// scrolls to keep the cursor in view, and where positions and points meet.
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <climits>

#include "toolkit/editing/shown_part.h"
#include "toolkit/qt/line_editor.h"

namespace toolkit::qt {

// ---------------------------------------------------------------- layout

// Where the text may be drawn: the style's contents rectangle of a text field.
// Styles may give a QLineEdit text margins of their own when they polish it
// (Adwaita does, by the field's width then): the stand-in has them, as a
// QLineEdit in this editor's place would, and they are kept here as there.
QRect LineEditor::ContentsRect() const {
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    return style()->subElementRect(QStyle::SE_LineEditContents, &panel, styleTwin_).marginsRemoved(styleTwin_->textMargins());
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
    // An empty line reads in the field's own direction.
    return model_.RightToLeft().value_or(layoutDirection() == Qt::RightToLeft);
}

std::unique_ptr<QTextLayout> LineEditor::LayOut(int first, int end) const {
    preeditShown_ = !preedit_.isEmpty() && first <= model_.Cursor() && model_.Cursor() <= end;
    QString shown = QStringView(model_.Text()).mid(first, end - first).toString();
    // Control characters and line breaks show as blanks, as in QLineEdit.
    for (QChar& c : shown)
        if ((c.unicode() < 0x20 && c.unicode() != 0x09) || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
            c == QChar::ObjectReplacementCharacter)
            c = QLatin1Char(' ');
    QList<QTextLayout::FormatRange> formats;
    if (preeditShown_) {
        for (QTextLayout::FormatRange range : preeditFormats_) {
            range.start += model_.Cursor() - first;
            formats.append(range);
        }
    }
    auto layout = std::make_unique<QTextLayout>(shown, font());
    // The composition goes in as the layout's preedit area, as in QLineEdit,
    // which places it among text of the other direction as QLineEdit does.
    if (preeditShown_) layout->setPreeditArea(model_.Cursor() - first, preedit_);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    // The paragraph's direction is the text's own, as in QLineEdit: a short
    // line's layout finds it itself, a composition included (which the
    // alignment, from the text alone, leaves out); a long line's is that of
    // the whole text, not of the part laid out.
    option.setTextDirection(Size() <= kWholeLineLimit ? Qt::LayoutDirectionAuto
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

std::int64_t LineEditor::CharactersFor(int pixels) const {
    return editing::UnitsToFill(pixels, fontMetrics().averageCharWidth());
}

void LineEditor::EnsureLayout(bool scroll) const {
    const int size = static_cast<int>(Size());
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
    const int size = static_cast<int>(Size());
    {
        scroll_ = std::clamp(scroll_, 0, size);
        const std::int64_t near = CharactersFor(2 * width);
        if (model_.Cursor() < scroll_) {
            // Back a little: the text before is measured, so that nothing jumps.
            // Far back: the cursor comes to the left edge, as QLineEdit's does.
            const int first = editing::StretchStart(model_, model_.Cursor(), near);
            if (scroll_ - first <= 4 * near) {
                hscroll_ += qRound(LayOut(first, scroll_)->lineAt(0).naturalTextWidth());
                scroll_ = first;
            } else {
                scroll_ = model_.ClusterStartAtOrBefore(model_.Cursor());
                hscroll_ = 0;
            }
        } else if (model_.Cursor() - scroll_ > 4 * near) {
            scroll_ = editing::StretchStart(model_, model_.Cursor(), near);
            hscroll_ = 0;
        }
        for (int pass = 0;; ++pass) {
            for (std::int64_t count = CharactersFor(hscroll_ + 2 * width) + (model_.Cursor() - scroll_);; count *= 2) {
                const int end = editing::StretchEnd(model_, scroll_, count);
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
            const int first = model_.ClusterStartAtOrBefore(
                TextPosition(line.xToCursor(hscroll_ - width, QTextLine::CursorBetweenCharacters)));
            if (first <= scroll_) break;
            hscroll_ -= qRound(line.cursorToX(LayoutPosition(first)));
            scroll_ = first;
        }
    }
}

// Where the caret stands in the laid-out line: in the composition, where the input method puts it.
int LineEditor::CaretLayoutPosition() const {
    return LayoutPosition(model_.Cursor()) + (preeditShown_ ? std::max(preeditCursor_, 0) : 0);
}

int LineEditor::LayoutPosition(int position) const {
    int at = position - scroll_;
    if (preeditShown_ && position > model_.Cursor()) at += static_cast<int>(preedit_.size());
    return at;
}

int LineEditor::TextPosition(int layoutPosition) const {
    const int cursorAt = model_.Cursor() - scroll_;
    if (preeditShown_ && layoutPosition > cursorAt) {
        const int preeditSize = static_cast<int>(preedit_.size());
        return layoutPosition <= cursorAt + preeditSize ? model_.Cursor() : scroll_ + layoutPosition - preeditSize;
    }
    return scroll_ + layoutPosition;
}

// The position nearest to the point, as QLineEdit finds it, also outside the field.
int LineEditor::PositionAt(const QPoint& point, QTextLine::CursorPosition between) const {
    EnsureLayout(false);
    const qreal x = point.x() - TextOrigin().x();
    if (x < 0 && scroll_ > 0) {
        // Left of what is laid out: the text before it, as far as the point.
        const int first = editing::StretchStart(model_, scroll_, CharactersFor(static_cast<int>(-x) + LineWidth()));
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
    const int at = LayoutPosition(model_.Cursor()) + (preeditShown_ ? std::max(preeditCursor_, 0) : 0);
    const QPointF origin = TextOrigin();
    const qreal x = origin.x() + shown_->lineAt(0).cursorToX(at);
    return QRect(static_cast<int>(x), static_cast<int>(origin.y()), CursorWidth(), qCeil(shown_->lineAt(0).height()));
}

QRect LineEditor::characterRect(int position) const {
    EnsureLayout();
    if (position < scroll_ || position >= shownEnd_) return {};
    const QTextLine line = shown_->lineAt(0);
    const int at = LayoutPosition(position);
    const qreal x1 = line.cursorToX(at), x2 = line.cursorToX(shown_->nextCursorPosition(at));
    const QPointF origin = TextOrigin();
    return QRect(QPoint(static_cast<int>(origin.x() + std::min(x1, x2)), static_cast<int>(origin.y())),
                 QSize(static_cast<int>(std::abs(x2 - x1)), fontMetrics().height()));
}

// What QLineEdit gives an input method for a position: the caret there, widened by a few pixels each side.
QRect LineEditor::InputMethodRect(int position) const {
    EnsureLayout();
    position = std::clamp(position, scroll_, shownEnd_);
    int at = LayoutPosition(position);
    if (position == model_.Cursor() && preeditShown_) at += std::max(preeditCursor_, 0);
    const QPointF origin = TextOrigin();
    const int x = qRound(origin.x() + shown_->lineAt(0).cursorToX(at));
    return QRect(x - 5, qRound(origin.y()), CursorWidth() + 9, qCeil(shown_->lineAt(0).height()) + 1);
}

}  // namespace toolkit::qt
