#include "toolkit/qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include <algorithm>

#include "toolkit/qt/label.h"
#include "toolkit/qt/window.h"
#include "toolkit/results_announcement.h"

namespace toolkit::qt {

namespace {

QString Spoken(const std::string& caption) {
    const std::string_view spoken = SpokenCaption(caption);
    return QString::fromUtf8(spoken.data(), static_cast<qsizetype>(spoken.size()));
}

// The dynamic property of a dialog that holds the text the alert reads.
constexpr const char* kAlertText = "toolkitAlertText";

// A text that a reader may read but not change: no selection, no caret.
// Where each character stands on the screen is not told.
class ReadOnlyText : public QAccessibleTextInterface {
public:
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}

    QString text(int startOffset, int endOffset) const override {
        const QString all = Content();
        const qsizetype start = std::clamp<qsizetype>(startOffset, 0, all.size());
        const qsizetype end = endOffset < 0 ? all.size() : std::clamp<qsizetype>(endOffset, start, all.size());
        return all.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Content().size()); }

    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // One run over the whole text: its language, where it has one of its own.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        const QString language = Language();
        return language.isEmpty() ? QString() : QStringLiteral("language:") + language + QLatin1Char(';');
    }

protected:
    ~ReadOnlyText() = default;
    virtual QString Content() const = 0;
    // The text's language when it is not the program's (empty: the program's).
    virtual QString Language() const { return {}; }
};

// A label: its caption without the trailing blanks is its text, and its
// name unless one is stored.
class LabelInterface : public QAccessibleWidget, public ReadOnlyText {
public:
    explicit LabelInterface(LabelWidget* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    // An output is a notification named by what it is and what it shows:
    // Orca 43 reads a notification by its name, in flat review too, where of
    // a label it reads the text and the label's own label, which made the
    // carry and the sum both "И False".
    QAccessible::Role role() const override {
        return Label().IsOutput() ? QAccessible::Notification : QAccessible::StaticText;
    }

    QString text(QAccessible::Text kind) const override {
        // A name set on the widget itself names a label that is no output.
        // An output's name is the one the layer gave (what it is and what it
        // shows); another label's is the stored one, else its caption.
        if (kind == QAccessible::Name && (Label().IsOutput() || widget()->accessibleName().isEmpty())) {
            return Label().GivenName().isEmpty() ? Content() : Label().GivenName();
        }
        return QAccessibleWidget::text(kind);
    }
    using ReadOnlyText::text;

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

private:
    const LabelWidget& Label() const { return *static_cast<const LabelWidget*>(widget()); }
    QString Content() const override { return Spoken(Label().Caption()); }
};

// A window made an alert by ExposeAsAlert: it reads as the text given there.
class AlertInterface : public QAccessibleWidget, public ReadOnlyText {
public:
    explicit AlertInterface(QWidget* box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

private:
    QString Content() const override { return widget()->property(kAlertText).toString(); }
    // The message and the two fixed lines are English in a program whose
    // own texts are Russian: a reader that follows the attribute reads them
    // with an English voice.
    QString Language() const override { return QStringLiteral("en"); }
};

QAccessibleInterface* CreateInterface(const QString&, QObject* object) {
    if (auto* label = dynamic_cast<LabelWidget*>(object)) return new LabelInterface(label);
    if (auto* form = dynamic_cast<FormWindow*>(object)) return new QAccessibleWidget(form, QAccessible::Window);
    if (object != nullptr && object->isWidgetType() && object->property(kAlertText).isValid()) {
        return new AlertInterface(static_cast<QWidget*>(object));
    }
    return nullptr;
}

}  // namespace

void InstallAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(CreateInterface);
        return true;
    }();
    static_cast<void>(installed);
}

void AnnounceCaption(LabelWidget& label, const std::string& heard, const std::string& heardBefore) {
    // Only outputs are announced (TLabel decides), and an output's name
    // carries its value (TLabel::SpokenName): its name changes too.
    QAccessibleEvent nameChanged(&label, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    QAccessibleTextUpdateEvent textChanged(&label, 0, QString::fromStdString(heardBefore), QString::fromStdString(heard));
    QAccessible::updateAccessibility(&textChanged);
}

void ExposeAsAlert(QWidget& box, const QString& text) {
    InstallAccessibility();
    box.setProperty(kAlertText, text);
}

}  // namespace toolkit::qt
