// Where a line of text puts its ink, as Qt lays it out to draw it: the
// glyphs' own outlines, not only their advances. A glyph may reach beyond
// its advance (an italic's last letter, a wide accent, a negative left
// bearing); a box as wide as the advance would cut that ink off.
//
// Across, the ink is the outlines' extent (the rasterizer puts them where
// the layout says, to the fraction of a pixel). Down, it is each glyph's
// box as the font engine rasterizes it, on the baseline the painter
// rounds to a whole device pixel. At a fractional pixel ratio, half a
// device pixel more all round: where a box's edge is rounded to.
#pragma once

#include <QFont>
#include <QMargins>
#include <QRectF>
#include <QSize>
#include <QString>

namespace toolkit::qt {

struct LineInk {
    // The line's own box, from its origin: the advance with the blanks and
    // the font's height, as QFontMetrics rounds them (the size Qt's own
    // widgets give a line of text).
    QSize line;
    // The union of the glyphs' outlines, in the same coordinates; empty
    // where nothing is inked (no text, or only blanks).
    QRectF ink;

    // The whole pixels the ink reaches beyond the line's box on each side,
    // the line's box standing at a whole pixel. An outline that passes an
    // edge by less than kInkHair of a pixel leaves a fringe of less than
    // that share of one pixel's ink (DejaVu Sans's T, 0.03 px left of its
    // origin at 9 pt, greys one pixel by 3 %): no pixel is given for it.
    QMargins Overhang() const;
    // The whole pixels a box needs to hold both the line and its ink: the
    // line placed Overhang().left() and .top() pixels into the box.
    QSize Needed() const;
};

inline constexpr qreal kInkHair = 1.0 / 16;

// Lays the text out as one line in the font (with its paint device, as a
// widget's font() carries it), reading in this direction, blanks included,
// as QPainter::drawText does with Qt::TextSingleLine and
// Qt::TextIncludeTrailingSpaces, on a device of this pixel ratio.
LineInk MeasureLineInk(const QString& text, const QFont& font, Qt::LayoutDirection direction, qreal pixelRatio);

}  // namespace toolkit::qt
