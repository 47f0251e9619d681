#include "toolkit/qt/text_ink.h"

#include <QFontMetrics>
#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>
#include <unordered_map>

namespace toolkit::qt {

namespace {

// Pixels from a fractional distance, rounded up, less a hair (kInkHair).
int WholePixels(qreal distance) {
    return distance <= kInkHair ? 0 : static_cast<int>(std::ceil(distance - kInkHair));
}

}  // namespace

QMargins LineInk::Overhang() const {
    if (ink.isEmpty()) return {};
    return {WholePixels(-ink.left()), WholePixels(-ink.top()), WholePixels(ink.right() - line.width()),
            WholePixels(ink.bottom() - line.height())};
}

QSize LineInk::Needed() const {
    const QMargins overhang = Overhang();
    return {line.width() + overhang.left() + overhang.right(), line.height() + overhang.top() + overhang.bottom()};
}

LineInk MeasureLineInk(const QString& text, const QFont& font, Qt::LayoutDirection direction, qreal pixelRatio) {
    const qreal ratio = pixelRatio > 0 ? pixelRatio : 1.0;
    QTextLayout layout(text, font);
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setTextDirection(direction);
    option.setWrapMode(QTextOption::NoWrap);
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // As wide as any line can be: the text starts at the line's left edge
    // in either direction (the alignment is absolute), and nothing wraps.
    if (line.isValid()) line.setLineWidth(1e6);
    layout.endLayout();

    LineInk measured;
    const QFontMetrics metrics(font);
    measured.line = QSize(metrics.horizontalAdvance(text), metrics.height());
    if (!line.isValid()) return measured;
    for (const QGlyphRun& run : line.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> positions = run.positions();
        // Each glyph's outline is looked up once, however often the line repeats it.
        std::unordered_map<quint32, QRectF> outlines;
        for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i) {
            const QRectF rasterized = raw.boundingRect(glyphs[i]);
            auto [known, added] = outlines.try_emplace(glyphs[i]);
            if (added) known->second = raw.pathForGlyph(glyphs[i]).boundingRect();
            const QRectF outline = known->second;
            if (rasterized.isEmpty() || outline.isEmpty()) continue;
            const qreal baseline = std::round(positions[i].y() * ratio) / ratio;
            const QRectF glyph(QPointF(positions[i].x() + outline.left(), baseline + rasterized.top()),
                               QPointF(positions[i].x() + outline.right(), baseline + rasterized.bottom()));
            measured.ink = measured.ink.united(glyph);
        }
    }
    // At a fractional ratio a widget's box stands on whole device pixels
    // (its edges rounded to the nearest) while what it paints stands where
    // the ratio puts it, up to half a device pixel off: the ink must keep
    // that far from the box's edges.
    if (!measured.ink.isEmpty() && ratio != std::round(ratio)) {
        const qreal off = 0.5 / ratio;
        measured.ink.adjust(-off, -off, off, off);
    }
    return measured;
}

}  // namespace toolkit::qt
