// A read-only view of a text of any length on Qt, wrapped to its width by
// the layer's rule (text_rows.h: after the last blank that fits, or inside a
// word wider than the row; line feeds end paragraphs). Rows are found from
// the advances of single characters, measured once each, which costs a few
// milliseconds for a megabyte; only the rows on the screen are laid out and
// drawn. (Qt's text views lay out a whole paragraph at once: a pasted
// megabyte without a line break is one paragraph, shaped in full for every
// change of width and for the first paint.) The text can be selected with
// the mouse and copied, also all of it with Select All.
#pragma once

#include <QAbstractScrollArea>
#include <QFontMetricsF>
#include <QString>
#include <QTextLayout>

#include <array>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "toolkit/text_rows.h"
#include "toolkit/qt/utf16.h"

namespace toolkit::qt {

// The advance of each character in a font, measured once: an ASCII table,
// the rest as they come. A combining mark has none of its own.
class CharacterAdvances {
public:
    explicit CharacterAdvances(const QFont& font);
    qreal Of(const QString& text, qsizetype at, qsizetype units);

private:
    QFontMetricsF metrics_;
    std::array<qreal, 128> ascii_{};
    std::unordered_map<char32_t, qreal> other_;
};

class WrappedTextView final : public QAbstractScrollArea {
public:
    WrappedTextView(QString text, QWidget* parent);

    int RowHeight() const;
    // The blank space around the rows: none without a frame.
    int Padding() const { return frameShape() == QFrame::NoFrame ? 0 : 2; }
    const QString& Text() const { return text_; }

    // Breaks the text into rows of at most `width` pixels; gives the number of rows.
    qsizetype WrapTo(int width);
    // Takes rows already wrapped to that width.
    void SetRows(std::vector<TextRow> rows, int width);

    // The height that shows every row.
    int ContentHeight() const { return static_cast<int>(rows_.size()) * RowHeight() + 2 * Padding(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int, int) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    std::unique_ptr<QTextLayout> RowLayout(qsizetype row) const;
    qsizetype OffsetAt(QPoint at) const;
    QString SelectedText() const;
    void Copy() const;
    void SelectAll();
    void UpdateScrollRange();

    QString text_;
    std::vector<TextRow> rows_;
    int wrapWidth_ = -1;
    qsizetype anchor_ = 0;
    qsizetype cursor_ = 0;
};

}  // namespace toolkit::qt
