// The main window on the real widgets (offscreen platform): geometry,
// labels, colours and their contrast in light and dark schemes, keyboard,
// the click that runs the half adder, and the layout at a reader's larger
// or wider text.
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionButton>
#include <QTest>

#include <algorithm>
#include <climits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/conversion_errors.h"
#include "toolkit/contrast.h"
#include "toolkit/event_dispatch.h"
#include "toolkit/layout_scale.h"
#include "toolkit/qt/label.h"
#include "toolkit/tests/qt_widgets.h"
#include "unit1.h"

namespace {

std::vector<std::string> reports;
void Capture(std::string_view message) { reports.emplace_back(message); }

struct StoredPlace {
    const char* name;
    QPoint topLeft;
};

const std::vector<StoredPlace> kPlaces = {
    {"Edit1", {31, 27}},  {"Edit2", {31, 71}},   {"Label1", {85, 14}},  {"Label2", {85, 72}},
    {"Label3", {133, 22}}, {"Label4", {133, 72}}, {"Label5", {186, 42}}, {"Label6", {240, 41}},
    {"Label7", {293, 64}}, {"Label8", {344, 64}}, {"Button1", {76, 117}}, {"Label9", {130, 0}},
    {"Label10", {343, 40}},
};

// Records the order in which labels are measured again.
class ResizeRecorder : public QObject {
public:
    std::vector<QString> order;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) order.push_back(watched->objectName());
        return false;
    }
};

// Counts the moves and the resizes each widget it watches is given.
class GeometryRecorder : public QObject {
public:
    std::map<QString, std::pair<int, int>> changes;  // by object name: moves, resizes
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Move) ++changes[watched->objectName()].first;
        if (event->type() == QEvent::Resize) ++changes[watched->objectName()].second;
        return false;
    }
};

bool Near(QColor a, QColor b, int tolerance = 40) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Share of the pixels of a widget's rectangle in the window's grab that have this colour.
double ShareOfColour(const QImage& image, const QRect& rect, QColor colour) {
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) count += image.pixelColor(x, y) == colour;
    return static_cast<double>(count) / (rect.width() * rect.height());
}

// The leftmost and rightmost columns of a label holding text pixels (those
// not of the label's box colour).
std::pair<int, int> InkColumns(const QImage& image, const QRect& rect, QColor box) {
    int first = INT_MAX, last = -1;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (!Near(image.pixelColor(x, y), box, 60)) {
                first = std::min(first, x - rect.left());
                last = std::max(last, x - rect.left());
            }
    return {first, last};
}

toolkit::Rgb ToRgb(QColor c) {
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
            static_cast<std::uint8_t>(c.blue())};
}

// The contrast with its box of a label's text pixel that stands out most
// from the box (the darkest on a light box, the lightest on a dark one);
// nothing when no pixel differs from the box.
std::optional<double> TextContrast(const QImage& image, const QRect& rect, QColor box) {
    std::optional<double> best;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel == box) continue;
            const double contrast = toolkit::ContrastRatio(ToRgb(pixel), ToRgb(box));
            if (!best || contrast > *best) best = contrast;
        }
    return best;
}

// A label drawn the plain way, whatever the contrast: the box filled, then
// the caption in the palette's window-text colour, in the label's font and
// reading order. What a scheme whose window text reads on every box shows.
QImage PlainDrawing(const toolkit::TLabel& neutral) {
    const auto& label = dynamic_cast<const toolkit::qt::LabelWidget&>(neutral.Native());
    QImage image(label.size(), QImage::Format_RGB32);
    image.fill(label.BoxColor());
    QPainter painter(&image);
    painter.setFont(label.font());
    painter.setPen(label.palette().color(QPalette::WindowText));
    painter.setLayoutDirection(neutral.ReadsRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    const Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop;
    painter.drawText(image.rect(), static_cast<int>(alignment.toInt() | Qt::TextSingleLine | Qt::TextIncludeTrailingSpaces),
                     QString::fromStdString(neutral.Caption()));
    return image;
}

// A palette whose window, text and highlight roles are these colours, in
// every colour group.
QPalette Scheme(QColor window, QColor windowText, QColor highlight, QColor highlightedText) {
    QPalette palette;
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, window);
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, windowText);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, highlightedText);
    return palette;
}

// The standard palette of an installed style, such as Adwaita-Dark.
std::optional<QPalette> PaletteOfStyle(const QString& name) {
    const std::unique_ptr<QStyle> style(QStyleFactory::create(name));
    if (!style) return std::nullopt;
    return style->standardPalette();
}

// Colour schemes: a style's palette by name, or fixed colours. First the
// light ones, in which the window text reads on every box.
void AddLightSchemes() {
    QTest::addColumn<QString>("style");
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("default") << QString() << QPalette();
    QTest::newRow("Adwaita") << "Adwaita" << QPalette();
}

void AddSchemes() {
    AddLightSchemes();
    QTest::newRow("dark") << QString() << Scheme(QColor(0x2d2d2d), QColor(0xeeeeee), QColor(0x2a6099), Qt::white);
    QTest::newRow("Adwaita-Dark") << "Adwaita-Dark" << QPalette();
    QTest::newRow("inverse high contrast")
        << QString() << Scheme(Qt::black, Qt::white, QColor(0x1aebff), Qt::black);
    QTest::newRow("Adwaita-HighContrastInverse") << "Adwaita-HighContrastInverse" << QPalette();
}

// Whether two boxes share more than a strip along an edge (layout_scale.h:
// kLayoutEdgeShared pixels of a caption's leading may be shared).
bool OverlapBeyondEdge(const QRect& a, const QRect& b) {
    const QRect common = a.intersected(b);
    return common.width() > toolkit::kLayoutEdgeShared && common.height() > toolkit::kLayoutEdgeShared;
}

QRect ToQRect(const toolkit::TRect& r) { return {r.Left, r.Top, r.Width, r.Height}; }

// A pixel of ink on a background: it differs from it by more than an
// eighth of the full scale in some channel (a fringe of an outline that
// passes a box's edge by a hair is fainter; text_ink.h).
bool IsInk(QRgb pixel, QRgb background) {
    return std::abs(qRed(pixel) - qRed(background)) > 32 || std::abs(qGreen(pixel) - qGreen(background)) > 32 ||
           std::abs(qBlue(pixel) - qBlue(background)) > 32;
}

// What a picture of a label shows of its caption's ink, beside the ink the
// caption has when drawn with room all round: the caption is drawn (in the
// label's font, colours and reading order) at each device pixel near the
// label's corner; where a drawing matches the picture inside the label to
// the pixel, the ink of that drawing that falls outside the label is ink
// the label cuts off. Nothing when no drawing matches.
struct CaptionInPicture {
    QRect label;        // the label in device pixels
    QRect drawn;        // the ink of the matching drawing, in device pixels
    bool covered = false;  // another control covers some of that ink
    bool found = false;
};

// The device pixels a widget's rectangle covers at this pixel ratio: its
// edges rounded to the nearest, as the window's backing store places it.
QRect ToDevice(const QRect& logical, qreal ratio) {
    const auto edge = [ratio](int at) { return qRound(at * ratio); };
    return QRect(QPoint(edge(logical.left()), edge(logical.top())),
                 QPoint(edge(logical.left() + logical.width()) - 1, edge(logical.top() + logical.height()) - 1));
}

CaptionInPicture FindCaption(const QImage& window, const toolkit::TLabel& neutral, QColor windowBackground) {
    const auto& label = dynamic_cast<const toolkit::qt::LabelWidget&>(neutral.Native());
    const qreal ratio = window.devicePixelRatio();
    const QRect logical = label.geometry();
    const QRect device = ToDevice(logical, ratio);
    // The pixels of the label that another control covers (one that shares
    // a strip of its edge): the picture shows the other control there.
    QRegion covered;
    for (const QWidget* other : label.parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other != &label && other->isVisible()) covered += ToDevice(other->geometry(), ratio).intersected(device);
    }
    const QColor box = label.BoxColor().isValid() ? label.BoxColor() : windowBackground;
    const toolkit::native::LabelLook look = neutral.Look();
    const QString caption = QString::fromStdString(neutral.Caption());
    constexpr int kSearch = 8;  // logical pixels around the label's corner
    const int margin = static_cast<int>(std::ceil(kSearch * ratio)) + 1;
    const QImage shown = window.copy(device).convertToFormat(QImage::Format_RGB32);
    CaptionInPicture result{device, {}, false, false};
    for (int dy = -kSearch; dy <= kSearch && !result.found; ++dy) {
        for (int dx = -kSearch; dx <= kSearch && !result.found; ++dx) {
            // A canvas of the label with the margin all round, in the
            // window's coordinates (at a fractional ratio a label's corner,
            // and the caption with it, may stand inside a device pixel);
            // the caption's origin (dx, dy) logical pixels from the label's
            // corner.
            QImage canvas(device.size() + QSize(2 * margin, 2 * margin), QImage::Format_RGB32);
            canvas.fill(box);
            {
                QPainter painter(&canvas);
                painter.translate(margin - device.left(), margin - device.top());
                painter.scale(ratio, ratio);
                painter.setFont(label.font());
                painter.setPen(QColor(look.text.red, look.text.green, look.text.blue));
                painter.setLayoutDirection(look.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
                const Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignTop;
                // As wide as the line (its advance as QFontMetrics rounds
                // it): the reading order puts it nowhere else.
                painter.drawText(QRectF(logical.left() + dx, logical.top() + dy,
                                        QFontMetrics(label.font()).horizontalAdvance(caption), 10000),
                                 static_cast<int>(alignment.toInt() | Qt::TextSingleLine | Qt::TextIncludeTrailingSpaces |
                                                  Qt::TextDontClip),
                                 caption);
            }
            bool same = true;
            for (int y = 0; y < device.height() && same; ++y)
                for (int x = 0; x < device.width() && same; ++x)
                    if (!covered.contains(device.topLeft() + QPoint(x, y)))
                        same = canvas.pixel(margin + x, margin + y) == shown.pixel(x, y);
            if (!same) continue;
            result.found = true;
            // The drawing's ink; where another control covers it, it counts as outside.
            for (int y = 0; y < canvas.height(); ++y)
                for (int x = 0; x < canvas.width(); ++x) {
                    if (!IsInk(canvas.pixel(x, y), box.rgb())) continue;
                    const QPoint at = device.topLeft() + QPoint(x - margin, y - margin);
                    result.drawn = result.drawn.united(QRect(at, QSize(1, 1)));
                    if (covered.contains(at)) result.covered = true;
                }
        }
    }
    return result;
}

// The bounding box of the pixels that a text changes in a widget's picture
// (the widget with the text beside it without: any visible change), at the
// widget's size made larger by `more`: the same as with room to spare when
// nothing of the text is cut. In device pixels of the widget's picture.
template <typename TextWidget>
QRect TextInkOf(TextWidget* widget, QSize more = {}) {
    const QSize before = widget->size();
    const QString text = widget->text();
    widget->resize(before + more);
    const QImage with = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    widget->setText(QString());
    const QImage without = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
    widget->setText(text);
    widget->resize(before);
    QRect box;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (with.pixel(x, y) != without.pixel(x, y)) box = box.united(QRect(x, y, 1, 1));
    return box;
}

// Delivers what the window posted itself (the measuring after a change of
// its fonts) and what that brings.
// How long the window system may take to answer a top-level window's new
// size on a busy machine (QTRY_* polls and stops as soon as it holds).
constexpr int kWindowSystemAnswer = 10000;  // ms

void Settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    const QFont startFont = QApplication::font();

    QWidget* Window() const { return toolkit::qt::Widget(*form); }
    static toolkit::qt::LineEditor* W(const toolkit::TEdit* edit) { return toolkit::qt::LineEdit(*edit); }
    static QPushButton* W(const toolkit::TButton* button) { return toolkit::qt::PushButton(*button); }
    static QWidget* W(const toolkit::TLabel* label) { return toolkit::qt::Widget(*label); }

    std::vector<toolkit::TLabel*> BoxedLabels() const {
        return {form->Label1, form->Label2, form->Label5, form->Label7,
                form->Label3, form->Label4, form->Label6, form->Label8};
    }

    // Gives the window the palette of the current row of AddSchemes, or
    // skips the row when its style is not installed.
    bool ApplyScheme() {
        QFETCH(QString, style);
        QFETCH(QPalette, palette);
        if (!style.isEmpty()) {
            const std::optional<QPalette> ofStyle = PaletteOfStyle(style);
            if (!ofStyle) return false;
            palette = *ofStyle;
        }
        Window()->setPalette(palette);
        return true;
    }

    std::vector<std::string> Outputs() const {
        return {form->Label3->Caption(), form->Label6->Caption(), form->Label4->Caption(), form->Label8->Caption()};
    }

    void Calculate(const char* a, const char* b) {
        W(form->Edit1)->setText(QString::fromUtf8(a));
        W(form->Edit2)->setText(QString::fromUtf8(b));
        QTest::mouseClick(W(form->Button1), Qt::LeftButton);
    }

private Q_SLOTS:
    void init() {
        reports.clear();
        toolkit::SetErrorReporter(Capture);
        form = std::make_unique<TForm1>();
        Form1 = form.get();
        Window()->show();
        QVERIFY(QTest::qWaitForWindowActive(Window()));
    }

    void cleanup() {
        QApplication::setFont(startFont);
        Form1 = nullptr;
        form.reset();
        toolkit::SetErrorReporter(nullptr);
    }

    void HasTheStoredGeometry() {
        QCOMPARE(Window()->windowTitle(), QStringLiteral("Полусумматор"));
        QCOMPARE(Window()->geometry(), QRect(234, 157, 405, 180));
        for (const StoredPlace& place : kPlaces) {
            auto* control = Window()->findChild<QWidget*>(place.name);
            QVERIFY2(control != nullptr, place.name);
            QCOMPARE(control->pos(), place.topLeft);
        }
        QCOMPARE(W(form->Edit1)->width(), 41);
        QCOMPARE(W(form->Edit2)->width(), 42);
        QCOMPARE(W(form->Button1)->size(), QSize(164, 36));
        QCOMPARE(W(form->Button1)->text(), QStringLiteral("Сумма и перенос"));
        QCOMPARE(W(form->Edit1)->text(), QString());
        QCOMPARE(W(form->Edit2)->text(), QString());
        QCOMPARE(Outputs(), (std::vector<std::string>{"Label3", "Label6", "Label4", "Label8"}));
    }

    void LaysNothingOutAgainWhenResized() {
        for (const QSize size : {QSize(200, 90), QSize(900, 600)}) {
            Window()->resize(size);
            QCoreApplication::processEvents();
            for (const StoredPlace& place : kPlaces) QCOMPARE(Window()->findChild<QWidget*>(place.name)->pos(), place.topLeft);
            QCOMPARE(W(form->Button1)->size(), QSize(164, 36));
        }
        // Made smaller, the window cuts the controls off at its edge.
        Window()->resize(200, 90);
        QCoreApplication::processEvents();
        QVERIFY(!Window()->rect().contains(W(form->Label8)->geometry()));
        QCOMPARE(Window()->grab().size(), QSize(200, 90) * Window()->devicePixelRatio());
    }

    void LabelsMeasureTheirCaptionsBlanksIncluded() {
        const QFontMetrics metrics(Window()->font());
        for (toolkit::TLabel* label : {form->Label1, form->Label2, form->Label3, form->Label4, form->Label5,
                                       form->Label6, form->Label7, form->Label8, form->Label9, form->Label10}) {
            const QString caption = QString::fromStdString(label->Caption());
            QCOMPARE(W(label)->size(), QSize(metrics.horizontalAdvance(caption), metrics.height()));
            QCOMPARE(W(label)->font(), QApplication::font());
        }
        QVERIFY(W(form->Label1)->width() > metrics.horizontalAdvance(QStringLiteral("И")) + 9 * metrics.horizontalAdvance(' '));
        Calculate("1", "1");
        QCOMPARE(Outputs(), (std::vector<std::string>{"True", "False", "True", "False"}));
        QCOMPARE(W(form->Label3)->width(), metrics.horizontalAdvance(QStringLiteral("True")));
        QVERIFY(W(form->Label3)->width() < W(form->Label6)->width());
        QCOMPARE(W(form->Label3)->pos(), QPoint(133, 22));
        QCOMPARE(W(form->Label6)->pos(), QPoint(240, 41));
        QCOMPARE(W(form->Label4)->pos(), QPoint(133, 72));
        QCOMPARE(W(form->Label8)->pos(), QPoint(344, 64));
    }

    void PaintsTheBoxesOfTheirRoles() {
        // Distinct colours for the roles, to see that the boxes follow the scheme.
        QPalette palette = Window()->palette();
        const QColor highlightText(20, 200, 120), windowText(200, 0, 0), window(230, 230, 240);
        palette.setColor(QPalette::HighlightedText, highlightText);
        palette.setColor(QPalette::WindowText, windowText);
        palette.setColor(QPalette::Window, window);
        Window()->setPalette(palette);
        const QImage image = Window()->grab().toImage();
        const QColor yellow(255, 255, 0);
        for (toolkit::TLabel* gate : {form->Label1, form->Label2, form->Label5, form->Label7}) {
            QVERIFY2(ShareOfColour(image, W(gate)->geometry(), yellow) > 0.6, qPrintable(W(gate)->objectName()));
        }
        for (toolkit::TLabel* output : {form->Label3, form->Label4, form->Label6, form->Label8}) {
            QVERIFY2(ShareOfColour(image, W(output)->geometry(), highlightText) > 0.5, qPrintable(W(output)->objectName()));
        }
        for (toolkit::TLabel* heading : {form->Label9, form->Label10}) {
            QVERIFY2(ShareOfColour(image, W(heading)->geometry(), window) > 0.5, qPrintable(W(heading)->objectName()));
        }
        // The text is drawn in the window-text colour.
        bool found = false;
        const QRect r = W(form->Label9)->geometry();
        for (int y = r.top(); y <= r.bottom() && !found; ++y)
            for (int x = r.left(); x <= r.right() && !found; ++x) found = Near(image.pixelColor(x, y), windowText, 30);
        QVERIFY(found);
    }

    void LightSchemesDrawTheTextInTheWindowTextColour_data() { AddLightSchemes(); }

    void LightSchemesDrawTheTextInTheWindowTextColour() {
        if (!ApplyScheme()) QSKIP("the style is not installed");
        for (const bool calculated : {false, true}) {
            if (calculated) Calculate("1", "1");
            const QImage image = Window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            for (toolkit::TLabel* label : BoxedLabels()) {
                const QString what = W(label)->objectName() + " \"" + QString::fromStdString(label->Caption()) + "\"";
                QVERIFY2(image.copy(W(label)->geometry()) == PlainDrawing(*label), qPrintable(what));
            }
        }
    }

    void TextOnEveryBoxReadsInEveryScheme_data() { AddSchemes(); }

    void TextOnEveryBoxReadsInEveryScheme() {
        if (!ApplyScheme()) QSKIP("the style is not installed");
        for (const bool calculated : {false, true}) {
            if (calculated) Calculate("1", "0");
            const QImage image = Window()->grab().toImage();
            for (toolkit::TLabel* label : BoxedLabels()) {
                const QColor box = dynamic_cast<toolkit::qt::LabelWidget&>(label->Native()).BoxColor();
                const std::optional<double> contrast = TextContrast(image, W(label)->geometry(), box);
                const double plain = toolkit::ContrastRatio(ToRgb(box), ToRgb(W(label)->palette().color(QPalette::WindowText)));
                const QString what = QStringLiteral("%1 \"%2\" on %3: %4 : 1 (window text %5 : 1)")
                                         .arg(W(label)->objectName(), QString::fromStdString(label->Caption()), box.name())
                                         .arg(contrast.value_or(0), 0, 'f', 2)
                                         .arg(plain, 0, 'f', 2);
                QVERIFY2(contrast.has_value(), qPrintable(what));
                QVERIFY2(*contrast >= toolkit::kMinimumTextContrast, qPrintable(what));
            }
            // The headings stand on the window's own background, in its own text colour.
            const QColor window = Window()->palette().color(QPalette::Window);
            const QColor windowText = Window()->palette().color(QPalette::WindowText);
            for (toolkit::TLabel* heading : {form->Label9, form->Label10}) {
                const std::optional<double> contrast = TextContrast(image, W(heading)->geometry(), window);
                QVERIFY2(contrast.has_value(), qPrintable(W(heading)->objectName()));
                QCOMPARE(*contrast, toolkit::ContrastRatio(ToRgb(windowText), ToRgb(window)));
            }
        }
    }

    void Label1ReadsRightToLeftWithoutMirroredAlignment() {
        const QImage image = Window()->grab().toImage();
        const QColor yellow(255, 255, 0);
        const auto [first1, last1] = InkColumns(image, W(form->Label1)->geometry(), yellow);
        QVERIFY2(first1 > W(form->Label1)->width() / 2, "the letter of Label1 stands at the right end");
        QVERIFY(last1 >= W(form->Label1)->width() - 3);
        for (toolkit::TLabel* gate : {form->Label2, form->Label5, form->Label7}) {
            const auto [first, last] = InkColumns(image, W(gate)->geometry(), yellow);
            QVERIFY2(first <= 2, qPrintable(W(gate)->objectName()));
            QVERIFY2(last < W(gate)->width() - 8, qPrintable(W(gate)->objectName()));
        }
        QVERIFY(form->Label1->ReadsRightToLeft());
        QVERIFY(!form->Label2->ReadsRightToLeft());
    }

    void CyrillicTextsHaveGlyphs() {
        const QFontMetrics metrics(Window()->font());
        for (const QChar c : QStringLiteral("ИЛНЕСумапроcя")) QVERIFY2(metrics.inFontUcs4(c.unicode()), "a Cyrillic glyph is missing");
    }

    void KeyboardFocusCyclesInTabOrder() {
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(W(form->Edit1)));
        const std::vector<QWidget*> cycle = {W(form->Edit2), W(form->Button1), W(form->Edit1), W(form->Edit2)};
        for (QWidget* next : cycle) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        QTest::keyClick(W(form->Edit2), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(W(form->Edit1)));
        QTest::keyClick(W(form->Edit1), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(W(form->Button1)));
        QVERIFY(W(form->Button1)->isDefault());
        QTest::keyClick(W(form->Button1), Qt::Key_Tab);
        QVERIFY(!W(form->Button1)->isDefault());
    }

    void EditsSelectAllOnlyWhenTheFocusComesByKeyboard() {
        W(form->Edit1)->setText("abc");
        W(form->Edit2)->setText("1e3");
        QTest::keyClick(W(form->Edit1), Qt::Key_Tab);
        QCOMPARE(W(form->Edit2)->selectedText(), QStringLiteral("1e3"));
        QTest::mouseClick(W(form->Edit1), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(W(form->Edit1)));
        QCOMPARE(W(form->Edit1)->selectedText(), QString());
        QCOMPARE(W(form->Edit1)->maxLength(), INT_MAX);
        const QString longText(100'000, QChar('7'));
        W(form->Edit1)->setText(longText);
        QCOMPARE(W(form->Edit1)->text(), longText);
    }

    void EnterOnTheButtonClicksOnTheRelease() {
        W(form->Edit1)->setText("1");
        W(form->Edit2)->setText("0");
        W(form->Button1)->setFocus();
        QTest::keyPress(W(form->Button1), Qt::Key_Return);
        QCOMPARE(form->Label3->Caption(), std::string("Label3"));
        QTest::keyRelease(W(form->Button1), Qt::Key_Return);
        QCOMPARE(Outputs(), (std::vector<std::string>{"False", "True", "True", "True"}));
        W(form->Edit2)->setText("1");
        W(form->Button1)->setFocus();
        QTest::keyClick(W(form->Button1), Qt::Key_Space);
        QCOMPARE(Outputs(), (std::vector<std::string>{"True", "False", "True", "False"}));
        W(form->Edit1)->setText("0");
        QTest::keyClick(W(form->Button1), Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(Outputs(), (std::vector<std::string>{"False", "True", "True", "True"}));
    }

    void EnterInAnEditAndEscapeDoNothing() {
        W(form->Edit1)->setText("1");
        W(form->Edit2)->setText("1");
        for (QWidget* target : {static_cast<QWidget*>(W(form->Edit1)), static_cast<QWidget*>(W(form->Edit2))}) {
            target->setFocus();
            QTest::keyClick(target, Qt::Key_Return);
            QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
            QTest::keyClick(target, Qt::Key_Escape);
        }
        W(form->Button1)->setFocus();
        QTest::keyClick(W(form->Button1), Qt::Key_Escape);
        QTest::keyClick(W(form->Button1), Qt::Key_Return, Qt::ControlModifier);
        QCOMPARE(Outputs(), (std::vector<std::string>{"Label3", "Label6", "Label4", "Label8"}));
        QVERIFY(Window()->isVisible());
        QCOMPARE(W(form->Edit1)->text(), QStringLiteral("1"));
    }

    void TheClickSetsTheOutputsInOrder_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("outputs");
        QTest::newRow("0 0") << "0" << "0" << "False True False False";
        QTest::newRow("0 1") << "0" << "1" << "False True True True";
        QTest::newRow("1 0") << "1" << "0" << "False True True True";
        QTest::newRow("1 1") << "1" << "1" << "True False True False";
        QTest::newRow("TRUE 1") << "TRUE" << "1" << "True False True False";
        QTest::newRow("words") << "false" << " -0.5e-3" << "False True True True";
    }

    void TheClickSetsTheOutputsInOrder() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, outputs);
        ResizeRecorder recorder;
        for (toolkit::TLabel* label : {form->Label3, form->Label4, form->Label6, form->Label8}) W(label)->installEventFilter(&recorder);
        Calculate(a.toUtf8().constData(), b.toUtf8().constData());
        const std::vector<std::string> shown = Outputs();
        QCOMPARE(QString::fromStdString(shown[0] + " " + shown[1] + " " + shown[2] + " " + shown[3]), outputs);
        QCOMPARE(recorder.order, (std::vector<QString>{"Label3", "Label6", "Label4", "Label8"}));
        QCOMPARE(W(form->Edit1)->text(), a);
        QCOMPARE(W(form->Edit2)->text(), b);
        QVERIFY(reports.empty());
    }

    void AConversionErrorChangesNothingAndLeavesTheHandler_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "" << "1" << "\"\" is not a valid boolean.";
        QTest::newRow("second") << "1" << "yes" << "\"yes\" is not a valid boolean.";
        QTest::newRow("literal") << "%1 %s & <b>Да</b>" << "1" << "\"%1 %s & <b>Да</b>\" is not a valid boolean.";
        QTest::newRow("overflow") << "1e5000" << "1" << "Floating point overflow";
    }

    void AConversionErrorChangesNothingAndLeavesTheHandler() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, message);
        Calculate("1", "0");
        const std::vector<std::string> before = Outputs();
        const QSize size3 = W(form->Label3)->size();
        Calculate(a.toUtf8().constData(), b.toUtf8().constData());
        QCOMPARE(reports, std::vector<std::string>{message.toStdString()});
        QCOMPARE(Outputs(), before);
        QCOMPARE(W(form->Label3)->size(), size3);
        QCOMPARE(W(form->Edit1)->text(), a);
        QCOMPARE(W(form->Edit2)->text(), b);
        // Called directly, the handler lets the error out.
        bool thrown = false;
        try {
            form->Button1Click(form->Button1);
        } catch (const std::runtime_error& error) {
            thrown = QString::fromUtf8(error.what()) == message;
        }
        QVERIFY(thrown);
    }

    // The controls' boxes: no two overlap whose stored places do not, and
    // all lie within the window.
    void CheckTheBoxes(const QString& what) {
        const auto& controls = form->Controls();
        for (std::size_t i = 0; i < controls.size(); ++i) {
            const QRect box = toolkit::qt::Widget(*controls[i])->geometry();
            QVERIFY2(Window()->rect().contains(box), qPrintable(what + ": " + QString::fromStdString(controls[i]->Name()) + " leaves the window"));
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                if (ToQRect(controls[i]->StoredBounds()).intersects(ToQRect(controls[j]->StoredBounds()))) continue;
                const QRect other = toolkit::qt::Widget(*controls[j])->geometry();
                QVERIFY2(!OverlapBeyondEdge(box, other),
                         qPrintable(QStringLiteral("%1: %2 overlaps %3").arg(what, QString::fromStdString(controls[i]->Name()),
                                                                              QString::fromStdString(controls[j]->Name()))));
            }
        }
    }

    // Every label's caption whole in the window's picture.
    void CheckTheCaptions(const QString& what) {
        const QImage image = Window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QColor background = Window()->palette().color(QPalette::Window);
        for (toolkit::TLabel* label : {form->Label1, form->Label2, form->Label3, form->Label4, form->Label5,
                                       form->Label6, form->Label7, form->Label8, form->Label9, form->Label10}) {
            const QString name = what + ": " + W(label)->objectName() + " \"" + QString::fromStdString(label->Caption()) + "\"";
            const CaptionInPicture caption = FindCaption(image, *label, background);
            QVERIFY2(caption.found, qPrintable(name + " is drawn otherwise than its caption"));
            QVERIFY2(!caption.drawn.isEmpty(), qPrintable(name + " shows no ink"));
            QVERIFY2(!caption.covered, qPrintable(name + ": another control covers some of its ink"));
            QVERIFY2(caption.label.contains(caption.drawn),
                     qPrintable(QStringLiteral("%1: the ink (%2,%3 %4x%5) passes the box (%6,%7 %8x%9)")
                                    .arg(name).arg(caption.drawn.x()).arg(caption.drawn.y()).arg(caption.drawn.width())
                                    .arg(caption.drawn.height()).arg(caption.label.x()).arg(caption.label.y())
                                    .arg(caption.label.width()).arg(caption.label.height())));
        }
    }

    // The button's caption as its picture shows it: inside the focus frame
    // the style draws, and as large as in a larger button (where the text
    // may stand half a pixel elsewhere, its ink a pixel wider or narrower).
    static void CheckTheButton(QPushButton* button, const QString& what) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.state |= QStyle::State_HasFocus;
        const qreal ratio = button->devicePixelRatioF();
        const QRectF focus = button->style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, button);
        const QRect focusInPicture(QPoint(qRound(focus.left() * ratio), qRound(focus.top() * ratio)),
                                   QPoint(qRound((focus.right() + 1) * ratio) - 1, qRound((focus.bottom() + 1) * ratio) - 1));
        const QRect ink = TextInkOf(button);
        const QRect roomy = TextInkOf(button, QSize(80, 40));
        QVERIFY2(focusInPicture.contains(ink), qPrintable(what + ": the caption passes the focus frame"));
        QVERIFY2(std::abs(ink.width() - roomy.width()) <= 1 && std::abs(ink.height() - roomy.height()) <= 1,
                 qPrintable(QStringLiteral("%1: the caption's ink %2x%3, with room %4x%5").arg(what).arg(ink.width())
                                .arg(ink.height()).arg(roomy.width()).arg(roomy.height())));
    }

    // Fonts as a reader may set them, from the desktop's own (the
    // application's font as the test starts): larger by a factor, slanted,
    // with wider letter spacing, heavier.
    void ALargerOrWiderFontScalesTheLayoutAsOne_data() {
        QTest::addColumn<QFont>("font");
        QTest::addColumn<bool>("larger");
        const QFont standard = QApplication::font();
        QTest::newRow("the desktop's") << standard << false;
        for (const qreal times : {4.0 / 3, 16.0 / 9, 22.0 / 9}) {
            QFont font = standard;
            font.setPointSizeF(standard.pointSizeF() * times);
            QTest::newRow(qPrintable(QStringLiteral("%1 pt").arg(font.pointSizeF()))) << font << true;
        }
        QFont italic = standard;
        italic.setPointSizeF(standard.pointSizeF() * 2);
        italic.setItalic(true);
        QTest::newRow("twice, italic") << italic << true;
        QFont wide = standard;
        wide.setLetterSpacing(QFont::PercentageSpacing, 160);
        QTest::newRow("letters 160 %") << wide << true;
        QFont bold = standard;
        bold.setPointSizeF(standard.pointSizeF() * 14 / 9);
        bold.setWeight(QFont::Black);
        QTest::newRow("black, 14/9") << bold << true;
    }

    // The application's font changes while the window is shown, as a
    // desktop's text size arrives: the layout follows, measured once per
    // change, and comes back with the desktop's font.
    void ALargerOrWiderFontScalesTheLayoutAsOne() {
        QFETCH(QFont, font);
        QFETCH(bool, larger);
        const QFont standard = QApplication::font();
        Calculate("1", "0");
        const double startFactor = form->LayoutFactor();
        const QSize startSize = Window()->size();
        std::vector<QRect> startBoxes;
        for (const auto& control : form->Controls()) startBoxes.push_back(toolkit::qt::Widget(*control)->geometry());
        QVERIFY(std::abs(startSize.width() - 405 * startFactor) <= 2 && std::abs(startSize.height() - 180 * startFactor) <= 2);
        GeometryRecorder recorder;
        for (toolkit::TLabel* label : BoxedLabels()) W(label)->installEventFilter(&recorder);
        QApplication::setFont(font);
        Settle();
        const double factor = form->LayoutFactor();
        const QString what = QStringLiteral("%1 (factor %2)").arg(QTest::currentDataTag()).arg(factor, 0, 'f', 3);
        if (larger) {
            QVERIFY2(factor > 1 && factor >= startFactor, qPrintable(what));
            // Measured once, after the font reached every control: each
            // label takes its new place and size once.
            for (const auto& [name, changes] : recorder.changes)
                QVERIFY2(changes.first <= 1 && changes.second <= 1,
                         qPrintable(QStringLiteral("%1: %2 moved %3 times, resized %4 times").arg(what, name)
                                        .arg(changes.first).arg(changes.second)));
            // To the rounding: the window's size goes to the window system in
            // device pixels and comes back from it in logical ones, each
            // rounded at a fractional ratio.
            // On a real desktop the window system answers the new size a
            // moment later (the window manager confirms it): waited for.
            const auto sizeFollows = [&] {
                const QSize size = Window()->size();
                return std::abs(size.width() - 405 * factor) <= 2 && std::abs(size.height() - 180 * factor) <= 2;
            };
            QTRY_VERIFY2_WITH_TIMEOUT(sizeFollows(), qPrintable(what + QStringLiteral(": the window %1x%2")
                                                                       .arg(Window()->width()).arg(Window()->height())),
                                      kWindowSystemAnswer);
        } else {
            QCOMPARE(factor, startFactor);
            QVERIFY(recorder.changes.empty());
        }
        CheckTheBoxes(what);
        CheckTheCaptions(what);
        // The edits' text and the button's caption whole: their ink is the
        // same as with room to spare.
        W(form->Edit1)->setText(QStringLiteral("Йy1"));
        QCOMPARE(TextInkOf(W(form->Edit1)).size(), TextInkOf(W(form->Edit1), QSize(0, 40)).size());
        QVERIFY2(W(form->Edit1)->height() >= W(form->Edit1)->sizeHint().height(), qPrintable(what));
        W(form->Button1)->setFocus();
        CheckTheButton(W(form->Button1), what);
        // The desktop's font again: the layout it had.
        W(form->Edit1)->setText(QString());
        QApplication::setFont(standard);
        Settle();
        QCOMPARE(form->LayoutFactor(), startFactor);
        QTRY_COMPARE_WITH_TIMEOUT(Window()->size(), startSize, kWindowSystemAnswer);
        for (std::size_t i = 0; i < startBoxes.size(); ++i) QCOMPARE(toolkit::qt::Widget(*form->Controls()[i])->geometry(), startBoxes[i]);
    }

    void ACaptionThatGrowsWidensItsBoxToItsInk() {
        QFont italic = QApplication::font();
        italic.setItalic(true);
        italic.setPointSizeF(20);
        W(form->Label3)->setFont(italic);
        Settle();
        for (const char* caption : {"ƒ", "fff", "True", "Wjj", "Й", "ʃ"}) {
            form->Label3->SetCaption(caption);
            Settle();
            CheckTheBoxes(QString::fromUtf8(caption));
            CheckTheCaptions(QString::fromUtf8(caption));
        }
    }

    // In every installed style, the button at its measured size holds the
    // caption and, around it, the focus frame.
    void TheButtonHoldsItsCaptionAndFocusFrameInEveryStyle() {
        const QString caption = W(form->Button1)->text();
        for (const QString& name : QStyleFactory::keys()) {
            const std::unique_ptr<QStyle> style(QStyleFactory::create(name));
            QPushButton* button = W(form->Button1);
            button->setStyle(style.get());
            for (const qreal points : {9.0, 20.0}) {
                QFont font = QApplication::font();
                font.setPointSizeF(points);
                button->setFont(font);
                const toolkit::TSize measured = dynamic_cast<toolkit::native::Button&>(form->Button1->Native()).MeasureCaption(caption.toStdString());
                const QString what = QStringLiteral("%1 at %2 pt, %3x%4").arg(name).arg(points).arg(measured.Width).arg(measured.Height);
                QStyleOptionButton option;
                option.initFrom(button);
                option.text = caption;
                option.state |= QStyle::State_HasFocus;
                option.rect = QRect(0, 0, measured.Width, measured.Height);
                const QRect focus = style->subElementRect(QStyle::SE_PushButtonFocusRect, &option, button);
                const QRect contents = style->subElementRect(QStyle::SE_PushButtonContents, &option, button);
                const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, caption);
                const QRect centred(contents.left() + (contents.width() - text.width()) / 2,
                                    contents.top() + (contents.height() - text.height()) / 2, text.width(), text.height());
                QVERIFY2(option.rect.contains(focus), qPrintable(what + ": the focus frame leaves the button"));
                QVERIFY2(focus.contains(centred), qPrintable(what + ": the caption leaves the focus frame"));
                button->resize(measured.Width, measured.Height);
                button->setFocus();
                CheckTheButton(button, what);
            }
            button->setFont(QFont());
            button->setStyle(nullptr);
        }
    }

    void TheSenderIsIgnored() {
        W(form->Edit1)->setText("1");
        W(form->Edit2)->setText("0");
        for (toolkit::TObject* sender : {static_cast<toolkit::TObject*>(nullptr), static_cast<toolkit::TObject*>(form->Edit2),
                                     static_cast<toolkit::TObject*>(form.get())}) {
            form->Label3->SetCaption("x");
            form->Button1Click(sender);
            QCOMPARE(Outputs(), (std::vector<std::string>{"False", "True", "True", "True"}));
        }
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
