// What the layer's interfaces tell a screen reader, read through Qt's
// accessibility interfaces on the real widgets (offscreen). Qt hands on the
// events only while a platform reader is there, so they, and the program's
// tree over AT-SPI, are tested on the real executable.
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>

#include "toolkit/edit.h"
#include "toolkit/error_box.h"
#include "toolkit/form.h"
#include "toolkit/form_loader.h"
#include "toolkit/label.h"
#include "toolkit/qt/accessibility.h"
#include "toolkit/tests/qt_widgets.h"
#include "toolkit/toolkit_texts.h"

// An output, the gate it belongs to, and an edit.
class TReaderForm : public toolkit::TForm {
public:
    TReaderForm() {
        // The stored values are chosen for the tests below. Gate's caption has blanks on both
        // sides, so that trimming only the end can be told from trimming both, and Output names
        // Gate in LabelledBy, so that an empty list of relations means something.
        toolkit::LoadForm(*this, R"({"class": "TReaderForm", "properties": {"Caption": "Проба"}, "controls": [
            {"class": "TLabel", "name": "Output", "properties": {"Caption": "Label3", "LabelledBy": "Gate",
                                                               "AccessibleName": "перенос",
                                                               "AccessibleDescription": "Выход элемента"}},
            {"class": "TLabel", "name": "Gate", "properties": {"Caption": "  И   "}},
            {"class": "TEdit", "name": "Edit1", "properties": {"AccessibleName": "A"}}]})",
                          "TREADERFORM");
    }

    toolkit::TLabel* Output = nullptr;
    toolkit::TLabel* Gate = nullptr;
    toolkit::TEdit* Edit1 = nullptr;

    const toolkit::TFormClass& ClassInfo() const override {
        static const toolkit::TFormClass info{"TReaderForm",
            {toolkit::Field("Output", &TReaderForm::Output), toolkit::Field("Gate", &TReaderForm::Gate),
             toolkit::Field("Edit1", &TReaderForm::Edit1)},
            {}};
        return info;
    }
};

namespace {

QAccessibleInterface* Of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }
QAccessibleInterface* Of(const toolkit::TControl* control) { return Of(toolkit::qt::Widget(*control)); }
QAccessibleInterface* Of(const toolkit::TForm* form) { return Of(toolkit::qt::Widget(*form)); }

// An interface without text gives a marker rather than an empty string, so a comparison with it
// fails visibly instead of passing for an empty text.
QString TextOf(QAccessibleInterface* iface) {
    QAccessibleTextInterface* text = iface->textInterface();
    return text != nullptr ? text->text(0, text->characterCount()) : QStringLiteral("<no text>");
}

// Runs `inspect` on the open box's interface and answers it through the
// interface of the button named `press`.
toolkit::ErrorBoxAnswer ShowAndPress(const std::string& message, const QString& press,
                                     const std::function<void(QAccessibleInterface*)>& inspect) {
    // The timer has to be started before ShowErrorBox, which does not return until the box is
    // answered. Its callback runs from the box's own event loop, when the box is already the
    // active modal widget.
    QTimer::singleShot(0, [=] {
        QWidget* box = QApplication::activeModalWidget();
        QVERIFY(box != nullptr);
        QAccessibleInterface* alert = Of(box);
        inspect(alert);
        // Searches the tree depth first. It is held in a std::function, captured by reference,
        // because a lambda cannot otherwise name itself to recurse.
        std::function<QAccessibleInterface*(QAccessibleInterface*)> find = [&](QAccessibleInterface* node) {
            if (node->role() == QAccessible::Button && node->text(QAccessible::Name) == press) return node;
            for (int i = 0; i < node->childCount(); ++i) {
                if (QAccessibleInterface* found = find(node->child(i))) return found;
            }
            // The cast keeps the return type the same in every branch; a bare nullptr would have a
            // type of its own and the deduction would fail.
            return static_cast<QAccessibleInterface*>(nullptr);
        };
        QAccessibleInterface* button = find(alert);
        QVERIFY(button != nullptr && button->actionInterface() != nullptr);
        // Pressing through the action interface ends the box, and with it the wait in
        // ShowErrorBox, whose result tells which button was taken.
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    });
    return toolkit::native::ShowErrorBox("project1", message, nullptr);
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void TheFormIsAFrameNamedByItsCaption() {
        TReaderForm form;
        // The cast selects the overload of Of that takes a form.
        QAccessibleInterface* frame = Of(static_cast<const toolkit::TForm*>(&form));
        QCOMPARE(frame->role(), QAccessible::Window);
        QCOMPARE(frame->text(QAccessible::Name), QStringLiteral("Проба"));
        // One child for each of the three controls in the description, and nothing besides.
        QCOMPARE(frame->childCount(), 3);
        QCOMPARE(Of(form.Edit1)->text(QAccessible::Name), QStringLiteral("A"));
    }

    void ALabelReadsAsItsCaptionWithoutTheBlanksAtItsEnd() {
        TReaderForm form;
        QAccessibleInterface* gate = Of(form.Gate);
        QCOMPARE(gate->role(), QAccessible::StaticText);
        // The blanks in front stay: only those at the end widen the box without being read.
        QCOMPARE(gate->text(QAccessible::Name), QStringLiteral("  И"));
        QCOMPARE(TextOf(gate), QStringLiteral("  И"));
        QAccessibleTextInterface* text = gate->textInterface();
        // The caption holds six characters, two blanks, the letter and three blanks; the three at
        // the end are not counted, which leaves 3.
        QCOMPARE(text->characterCount(), 3);
        // Offsets are half-open, so 2 to 3 is the one letter after the two blanks.
        QCOMPARE(text->text(2, 3), QStringLiteral("И"));
        // An end past the text is cut back to its length: 1 to 99 reads as 1 to 3.
        QCOMPARE(text->text(1, 99), QStringLiteral(" И"));
        // An end of -1 stands for the end of the text.
        QCOMPARE(text->text(0, -1), QStringLiteral("  И"));
        // A stored name names it instead; its text stays the caption.
        toolkit::qt::Widget(*form.Gate)->setAccessibleName(QStringLiteral("Элемент И"));
        QCOMPARE(gate->text(QAccessible::Name), QStringLiteral("Элемент И"));
        QCOMPARE(TextOf(gate), QStringLiteral("  И"));
        QCOMPARE(Of(form.Output)->text(QAccessible::Description), QStringLiteral("Выход элемента"));
    }

    // An output is a notification named by what it is and what it shows, and
    // no label labels it, since a reader would name it by that label instead.
    void AnOutputIsANotificationNamedByWhatItIsAndWhatItShows() {
        TReaderForm form;
        QAccessibleInterface* output = Of(form.Output);
        QCOMPARE(output->role(), QAccessible::Notification);
        QCOMPARE(output->text(QAccessible::Name), QStringLiteral("перенос Label3"));
        // The interface obtained before is used again after the change: it has to read the caption
        // at the time of asking, not keep a copy. The two blanks at the end must show up in
        // neither the name nor the text.
        form.Output->SetCaption("True  ");
        QCOMPARE(output->text(QAccessible::Name), QStringLiteral("перенос True"));
        QCOMPARE(TextOf(output), QStringLiteral("True"));
        using Relations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;
        // Checked from both ends, since a relation could be reported by the label as well as by
        // the labelled control.
        QCOMPARE(output->relations(), Relations{});
        QCOMPARE(Of(form.Gate)->relations(), Relations{});
        QCOMPARE(Of(form.Edit1)->relations(), Relations{});
    }

    // Each row gives the message, the name of the button to press and the answer that button must
    // produce. The answer travels as an int, and is compared as one.
    void TheErrorBoxIsAnAlertThatReadsAsItsText_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("answer");
        const QString ok = QString::fromUtf8(toolkit::texts::kOk);
        const QString cancel = QString::fromUtf8(toolkit::texts::kCancel);
        QTest::newRow("OK") << "\"abc\" is not a valid boolean." << ok << int(toolkit::ErrorBoxAnswer::Ok);
        QTest::newRow("Cancel") << "Floating point overflow." << cancel << int(toolkit::ErrorBoxAnswer::Cancel);
        // Past 2000 characters the text stands in a scrollable view, not a label.
        QTest::newRow("long") << QString(3000, QChar('7')) << ok << int(toolkit::ErrorBoxAnswer::Ok);
    }

    // The same expectations hold for all rows, so a long message must read exactly like a short
    // one although another widget shows it.
    void TheErrorBoxIsAnAlertThatReadsAsItsText() {
        QFETCH(QString, message);
        QFETCH(QString, press);
        QFETCH(int, answer);
        // Filled inside the callback and compared after the box has closed. A failed check in the
        // callback leaves only the callback, so the list then stays empty and the comparison below
        // fails too.
        QStringList icons;
        const auto answered = ShowAndPress(message.toStdString(), press, [&](QAccessibleInterface* alert) {
            QCOMPARE(alert->role(), QAccessible::AlertMessage);
            QCOMPARE(alert->text(QAccessible::Name), QStringLiteral("project1"));
            // The text is the message, an empty line, and then the two lines that explain the
            // buttons.
            QCOMPARE(TextOf(alert), message + "\n\n" + QString::fromUtf8(toolkit::texts::kErrorBoxOkLine) + "\n" +
                                        QString::fromUtf8(toolkit::texts::kErrorBoxCancelLine));
            for (int i = 0; i < alert->childCount(); ++i) {
                if (alert->child(i)->role() == QAccessible::Graphic) icons << alert->child(i)->text(QAccessible::Name);
            }
        });
        // Comparing the whole list demands exactly one picture among the box's direct children,
        // and that it has its name.
        QCOMPARE(icons, QStringList{QString::fromUtf8(toolkit::texts::kErrorIconName)});
        QCOMPARE(int(answered), answer);
    }

    void APlainDialogStaysADialog() {
        // No form or error box is made in this test, so the layer's interfaces are installed
        // explicitly; otherwise the checks could pass merely because Qt's own were in use.
        toolkit::qt::InstallAccessibility();
        QDialog dialog;
        dialog.setWindowTitle(QStringLiteral("Проба"));
        QCOMPARE(Of(&dialog)->role(), QAccessible::Dialog);
        // The text interface is what sets the error box apart, so a dialog that is not one must
        // not have it.
        QCOMPARE(Of(&dialog)->textInterface(), nullptr);
    }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
