#include "toolkit/error_box.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "toolkit/qt/accessibility.h"
#include "toolkit/qt/widgets.h"
#include "toolkit/qt/window_title.h"

namespace toolkit {

namespace {

// Up to this length the text may stand in a label, as long as every word
// fits on a line and the label fits on the screen; a longer text, or one
// with a word wider than the line, goes into the wrapped view below. The
// check is a layout of the text, which stays cheap at this length.
constexpr qsizetype kLongestLabelText = 2000;

// The lines that the box's text ends with; each stands on one line.
constexpr std::array<std::string_view, 2> kFixedLines = {kErrorBoxOkLine, kErrorBoxCancelLine};

// A read-only view of a text of any length, wrapped to its width: a row
// ends after the last blank that fits, or anywhere inside a word wider than
// the row. Rows are found from the advances of single characters, which
// costs a few milliseconds for a megabyte; only the rows on the screen are
// laid out and drawn. (Qt's text views lay out a whole paragraph at once:
// a pasted megabyte without a line break is one paragraph, shaped in full
// for every change of width and for the first paint.) The text can be
// selected with the mouse and copied, also all of it with Select All.
class WrappedTextView final : public QAbstractScrollArea {
public:
    WrappedTextView(QString text, QWidget* parent) : QAbstractScrollArea(parent), text_(std::move(text)) {
        setFocusPolicy(Qt::StrongFocus);
        viewport()->setCursor(Qt::IBeamCursor);
        verticalScrollBar()->setSingleStep(RowHeight());
    }

    int RowHeight() const { return static_cast<int>(std::ceil(QFontMetricsF(font()).height())); }

    // The blank space around the rows.
    int Padding() const { return frameShape() == QFrame::NoFrame ? 0 : 2; }

    // Breaks the text into rows of at most `width` pixels; gives the number of rows.
    qsizetype WrapTo(int width) {
        if (width == wrapWidth_) return static_cast<qsizetype>(rows_.size());
        wrapWidth_ = width;
        rows_.clear();
        Advances advances(font());
        const qreal limit = width;
        qsizetype paragraph = 0;
        const qsizetype size = text_.size();
        while (paragraph <= size) {
            qsizetype end = text_.indexOf(QChar('\n'), paragraph);
            if (end < 0) end = size;
            qsizetype start = paragraph;
            qsizetype afterBlank = -1;  // where a row may end at the last blank seen
            qreal used = 0;
            for (qsizetype i = start; i < end;) {
                const QChar c = text_.at(i);
                const qsizetype units = c.isHighSurrogate() && i + 1 < end && text_.at(i + 1).isLowSurrogate() ? 2 : 1;
                const bool blank = c == QChar(' ') || c == QChar('\t');
                const qreal advance = advances.Of(text_, i, units);
                // Blanks may hang past the end of a row; a combining mark stays with its letter.
                if (!blank && i > start && used + advance > limit && !c.isMark()) {
                    const qsizetype rowEnd = afterBlank > start ? afterBlank : i;
                    rows_.push_back({start, rowEnd - start});
                    start = i = rowEnd;
                    afterBlank = -1;
                    used = 0;
                    continue;
                }
                used += advance;
                if (blank) afterBlank = i + units;
                i += units;
            }
            rows_.push_back({start, end - start});
            paragraph = end + 1;
        }
        UpdateScrollRange();
        viewport()->update();
        return static_cast<qsizetype>(rows_.size());
    }

    // The height that shows every row.
    int ContentHeight() const { return static_cast<int>(rows_.size()) * RowHeight() + 2 * Padding(); }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QAbstractScrollArea::resizeEvent(event);
        WrapTo(viewport()->width() - 2 * Padding());
        UpdateScrollRange();
    }

    void scrollContentsBy(int, int) override { viewport()->update(); }

    void paintEvent(QPaintEvent* event) override {
        QPainter painter(viewport());
        painter.setPen(palette().color(foregroundRole()));
        const int height = RowHeight();
        const int top = verticalScrollBar()->value() - Padding();
        const qsizetype first = std::max(0, (event->rect().top() + top) / height);
        const auto [selectionStart, selectionEnd] = std::minmax(anchor_, cursor_);
        for (qsizetype row = first; row < static_cast<qsizetype>(rows_.size()); ++row) {
            const int y = static_cast<int>(row) * height - top;
            if (y > event->rect().bottom()) break;
            const Row& r = rows_[static_cast<std::size_t>(row)];
            QList<QTextLayout::FormatRange> selections;
            const qsizetype from = std::max(selectionStart, r.start);
            const qsizetype to = std::min(selectionEnd, r.start + r.length);
            if (from < to) {
                QTextLayout::FormatRange selected;
                selected.start = static_cast<int>(from - r.start);
                selected.length = static_cast<int>(to - from);
                selected.format.setBackground(palette().brush(QPalette::Highlight));
                selected.format.setForeground(palette().brush(QPalette::HighlightedText));
                selections.append(selected);
            }
            RowLayout(row)->draw(&painter, QPointF(Padding(), y), selections);
        }
    }

    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) return QAbstractScrollArea::mousePressEvent(event);
        cursor_ = OffsetAt(event->position().toPoint());
        if (!(event->modifiers() & Qt::ShiftModifier)) anchor_ = cursor_;
        viewport()->update();
    }

    void mouseMoveEvent(QMouseEvent* event) override {
        if (!(event->buttons() & Qt::LeftButton)) return QAbstractScrollArea::mouseMoveEvent(event);
        const QPoint at = event->position().toPoint();
        // Dragging above or below the view scrolls it.
        if (at.y() < 0) verticalScrollBar()->setValue(verticalScrollBar()->value() - RowHeight());
        if (at.y() > viewport()->height()) verticalScrollBar()->setValue(verticalScrollBar()->value() + RowHeight());
        cursor_ = OffsetAt(at);
        viewport()->update();
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        // Like Qt's text views: on X11 a selection made with the mouse is also the primary selection.
        if (event->button() == Qt::LeftButton && anchor_ != cursor_ && QGuiApplication::clipboard()->supportsSelection())
            QGuiApplication::clipboard()->setText(SelectedText(), QClipboard::Selection);
        QAbstractScrollArea::mouseReleaseEvent(event);
    }

    void keyPressEvent(QKeyEvent* event) override {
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

    void contextMenuEvent(QContextMenuEvent* event) override {
        QMenu menu(this);
        QAction* copy = menu.addAction(QStringLiteral("&Copy"), [this] { Copy(); });
        copy->setShortcut(QKeySequence::Copy);
        copy->setEnabled(anchor_ != cursor_);
        menu.addAction(QStringLiteral("Select All"), [this] { SelectAll(); })->setShortcut(QKeySequence::SelectAll);
        menu.exec(event->globalPos());
    }

private:
    struct Row {
        qsizetype start;
        qsizetype length;  // without the line feed that ends a paragraph
    };

    // The advance of each character, measured once: an ASCII table, the rest as they come.
    class Advances {
    public:
        explicit Advances(const QFont& font) : metrics_(font) {
            for (std::size_t c = 0; c < ascii_.size(); ++c) ascii_[c] = metrics_.horizontalAdvance(QChar(static_cast<char16_t>(c)));
            // Tabs are drawn at tab stops eight blanks apart; one is counted as the widest a tab can be.
            ascii_['\t'] = 8 * ascii_[' '];
        }

        qreal Of(const QString& text, qsizetype at, qsizetype units) {
            const char16_t first = text.at(at).unicode();
            if (units == 1 && first < std::size(ascii_)) return ascii_[first];
            const char32_t key = units == 2 ? QChar::surrogateToUcs4(first, text.at(at + 1).unicode()) : first;
            const auto [found, added] = other_.try_emplace(key, 0.0);
            if (added) found->second = metrics_.horizontalAdvance(text.mid(at, units));
            return found->second;
        }

    private:
        QFontMetricsF metrics_;
        std::array<qreal, 128> ascii_{};
        std::unordered_map<char32_t, qreal> other_;
    };

    std::unique_ptr<QTextLayout> RowLayout(qsizetype row) const {
        const Row& r = rows_[static_cast<std::size_t>(row)];
        auto layout = std::make_unique<QTextLayout>(text_.mid(r.start, r.length), font());
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        option.setTabStopDistance(8 * QFontMetricsF(font()).horizontalAdvance(QChar(' ')));
        layout->setTextOption(option);
        layout->beginLayout();
        layout->createLine();
        layout->endLayout();
        return layout;
    }

    qsizetype OffsetAt(QPoint at) const {
        if (rows_.empty()) return 0;
        const int y = at.y() + verticalScrollBar()->value() - Padding();
        const qsizetype row = std::clamp<qsizetype>(y / RowHeight(), 0, static_cast<qsizetype>(rows_.size()) - 1);
        if (y < 0) return 0;
        const Row& r = rows_[static_cast<std::size_t>(row)];
        if (y >= static_cast<int>(rows_.size()) * RowHeight()) return r.start + r.length;
        return r.start + RowLayout(row)->lineAt(0).xToCursor(at.x() - Padding());
    }

    QString SelectedText() const {
        const auto [from, to] = std::minmax(anchor_, cursor_);
        return text_.mid(from, to - from);
    }

    void Copy() const {
        if (anchor_ != cursor_) QGuiApplication::clipboard()->setText(SelectedText());
    }

    void SelectAll() {
        anchor_ = 0;
        cursor_ = text_.size();
        viewport()->update();
    }

    void UpdateScrollRange() {
        verticalScrollBar()->setPageStep(viewport()->height());
        verticalScrollBar()->setRange(0, std::max(0, ContentHeight() - viewport()->height()));
    }

    QString text_;
    std::vector<Row> rows_;
    int wrapWidth_ = -1;
    qsizetype anchor_ = 0;
    qsizetype cursor_ = 0;
};

// The box; when the window manager minimizes it (and with it, as a
// transient dialog, the window it belongs to), it shows them again at once,
// since a modal box that nobody can see blocks the program.
class ErrorDialog final : public QDialog {
public:
    using QDialog::QDialog;

protected:
    void changeEvent(QEvent* event) override {
        QDialog::changeEvent(event);
        if (event->type() != QEvent::WindowStateChange || !isMinimized()) return;
        if (QWidget* owner = parentWidget(); owner && owner->window()->isMinimized()) owner->window()->showNormal();
        showNormal();
        activateWindow();
    }
};

// The window the box belongs to: the given one, else the active window,
// else the program's first visible window; none before there is one.
QWidget* OwnerWindow(QWidget* over) {
    if (over) return over->window();
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->isWindow() && !(widget->windowType() == Qt::Popup)) return widget;
    return nullptr;
}

// The room the window manager's frame takes around a window: that of the
// owner when it has one, else a frame with a title bar of a usual size.
QMargins FrameMargins(const QWidget* owner) {
    if (owner && owner->isVisible()) {
        const QRect frame = owner->frameGeometry();
        const QRect inner = owner->geometry();
        const QMargins margins(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                               frame.bottom() - inner.bottom());
        if (margins.top() > 0) return margins;
    }
    return {4, 32, 4, 4};
}

// Whether each paragraph of the text, wrapped at blanks to `width`, has no
// line wider than that: no word wider than the line.
bool EveryWordFits(const QString& text, const QFont& font, int width) {
    for (const QString& paragraph : text.split(QChar('\n'))) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            if (line.naturalTextWidth() > width) {
                layout.endLayout();
                return false;
            }
        }
        layout.endLayout();
    }
    return true;
}

}  // namespace

ErrorBoxAnswer native::ShowErrorBox(const std::string& caption, std::string_view message, native::Window* window) {
    QWidget* over = qt::Widget(window);
    // Qt breaks lines at line feeds, so the carriage returns are shown as such.
    QString text = QString::fromUtf8(ErrorBoxText(message));
    text.replace(QChar('\r'), QChar('\n'));

    QWidget* owner = OwnerWindow(over);
    ErrorDialog box(owner);  // a dialog of its owner: transient for it, centred on it
    qt::SetWindowTitleExactly(box, QString::fromStdString(caption));
    box.setWindowModality(Qt::ApplicationModal);
    box.setObjectName(QStringLiteral("ErrorBox"));
    // A title bar with a close button; no minimize or maximize button is asked for.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                       Qt::MSWindowsFixedSizeDialogHint);

    auto* icon = new QLabel(&box);
    const int iconSize = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    icon->setPixmap(box.style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, &box).pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignTop);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &box);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setDefault(true);  // Enter answers OK
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &box, &QDialog::reject);

    // The box is laid out first around a stand-in of known size, which gives
    // the room that the icon, the buttons and the margins take.
    const QSize standIn(400, 100);
    auto* placeholder = new QWidget(&box);
    placeholder->setFixedSize(standIn);
    auto* row = new QHBoxLayout;
    row->addWidget(icon);
    row->addWidget(placeholder, 1);
    auto* column = new QVBoxLayout(&box);
    column->addLayout(row);
    column->addWidget(buttons);
    column->setSizeConstraint(QLayout::SetFixedSize);
    const QSize around = box.sizeHint() - standIn;

    // The most room the text has: the available area of the screen the box
    // opens on, less the window frame and what stands around the text; and
    // not wider than the eighty average characters to which a label wraps.
    const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    const QMargins frame = FrameMargins(owner);
    const QFontMetrics metrics(box.font());
    const int roomHeight = available.height() - frame.top() - frame.bottom() - around.height();
    const int maxWidth = std::max(1, std::min(80 * metrics.averageCharWidth(),
                                              available.width() - frame.left() - frame.right() - around.width()));
    // Wide enough for each fixed line on one line, where the screen allows.
    int fixedWidth = 0;
    for (const std::string_view line : kFixedLines) {
        const QString fixed = QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size()));
        fixedWidth = std::max(fixedWidth, static_cast<int>(std::ceil(QFontMetricsF(box.font()).horizontalAdvance(fixed))) + 1);
    }
    const int minWidth = std::min(fixedWidth, maxWidth);

    QWidget* textView = nullptr;
    if (text.size() <= kLongestLabelText && EveryWordFits(text, box.font(), maxWidth)) {
        auto* label = new QLabel(text, &box);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setMinimumWidth(minWidth);
        label->setMaximumWidth(maxWidth);
        if (label->heightForWidth(maxWidth) <= roomHeight) {
            textView = label;
        } else {
            delete label;
        }
    }
    if (textView == nullptr) {
        auto* view = new WrappedTextView(text, &box);
        // Frameless like a label when every row shows; a framed field that
        // scrolls when not. A scrolling view takes up to half the screen.
        view->setFrameShape(QFrame::NoFrame);
        view->setBackgroundRole(QPalette::Window);
        view->viewport()->setBackgroundRole(QPalette::Window);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->WrapTo(maxWidth);
        const int scrollingHeight = std::min(roomHeight, std::max(available.height() / 2, 10 * view->RowHeight()));
        int height = view->ContentHeight();
        if (height > roomHeight) {
            view->setFrameShape(QFrame::StyledPanel);
            view->setFrameShadow(QFrame::Sunken);
            view->setBackgroundRole(QPalette::Base);
            view->viewport()->setBackgroundRole(QPalette::Base);
            view->setForegroundRole(QPalette::Text);
            view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            const int scrollBar = view->verticalScrollBar()->sizeHint().width();
            view->WrapTo(maxWidth - 2 * view->frameWidth() - scrollBar - 2 * view->Padding());
            height = scrollingHeight;
        }
        view->setFixedSize(maxWidth, height);
        textView = view;
    }
    textView->setObjectName(QStringLiteral("ErrorText"));
    // For a screen reader: an alert that reads as its text, with a named icon.
    qt::ExposeAsAlert(box, text);
    icon->setAccessibleName(QStringLiteral("Error"));
    delete row->replaceWidget(placeholder, textView);
    delete placeholder;
    ok->setFocus();

    // The box is modal; afterwards the focus goes back to the control that had it.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    // Escape and the box's close button reject the box: the answer Cancel.
    const bool accepted = box.exec() == QDialog::Accepted;
    if (focused) {
        focused->window()->activateWindow();
        focused->setFocus(Qt::ActiveWindowFocusReason);
    }
    return accepted ? ErrorBoxAnswer::Ok : ErrorBoxAnswer::Cancel;
}

}  // namespace toolkit
