#include "toolkit/qt/window.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QCloseEvent>
#include <QScreen>

#include "toolkit/qt/accessibility.h"
#include "toolkit/qt/widgets.h"
#include "toolkit/qt/window_title.h"

namespace toolkit {

namespace native {

std::unique_ptr<Window> CreateWindow(WindowEvents& events) { return std::make_unique<qt::FormWindow>(events); }

}  // namespace native

namespace qt {

FormWindow::FormWindow(native::WindowEvents& events) : events_(events) { InstallAccessibility(); }

void FormWindow::SetCaption(const std::string& caption) { SetWindowTitleExactly(*this, QString::fromStdString(caption)); }

// Qt's geometry of a top-level widget is that of its client area.
void FormWindow::SetClientBounds(const TRect& bounds) { setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height); }

void FormWindow::SetTabOrder(const std::vector<native::Control*>& controls) {
    // Each call puts the second widget after the first, so the pairs go from front to back: A, B,
    // C gives A-B, then B-C. Fewer than two controls change nothing.
    for (std::size_t i = 1; i < controls.size(); ++i) {
        QWidget::setTabOrder(dynamic_cast<QWidget*>(controls[i - 1]), dynamic_cast<QWidget*>(controls[i]));
    }
}

namespace {

// The event that carries out a measuring asked for meanwhile.
const QEvent::Type kMeasureAgain = static_cast<QEvent::Type>(QEvent::registerEventType());

// The changes after which a window's text may take another size: a font of
// the window or a control (the application's font reaches each widget as
// one), the style (its margins and frames), the screen (its DPI and pixel ratio).
bool ChangesTextMetrics(QEvent::Type type) {
    return type == QEvent::FontChange || type == QEvent::StyleChange || type == QEvent::ScreenChangeInternal;
}

}  // namespace

// A change of the application's font reaches the window and each control
// apart, each a FontChange, in no set order; the form measures once, after
// all of them, when the posted event comes.
void FormWindow::MeasureAgainSoon() {
    if (measurePending_) return;
    measurePending_ = true;
    QCoreApplication::postEvent(this, new QEvent(kMeasureAgain));
}

// A change of the logical DPI of the screen the window is on.
void FormWindow::FollowScreen() {
    disconnect(screenDpi_);
    if (QScreen* shown = screen()) screenDpi_ = connect(shown, &QScreen::logicalDotsPerInchChanged, this, [this] { MeasureAgainSoon(); });
}

bool FormWindow::event(QEvent* event) {
    if (event->type() == kMeasureAgain) {
        measurePending_ = false;
        events_.TextMetricsChanged();
        return true;
    }
    if (ChangesTextMetrics(event->type())) MeasureAgainSoon();
    if (event->type() == QEvent::ScreenChangeInternal || event->type() == QEvent::WinIdChange) FollowScreen();
    return QWidget::event(event);
}

// Each control's own changes are watched too: a font set on one control alone.
void FormWindow::childEvent(QChildEvent* event) {
    if (event->added() && event->child()->isWidgetType()) event->child()->installEventFilter(this);
    QWidget::childEvent(event);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
    if (ChangesTextMetrics(event->type())) MeasureAgainSoon();
    return QWidget::eventFilter(watched, event);
}

// The layer decides what closing means; the widget itself stays.
void FormWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    events_.CloseRequested();
}

QWidget* Widget(native::Window* window) { return dynamic_cast<QWidget*>(window); }

}  // namespace qt
}  // namespace toolkit
