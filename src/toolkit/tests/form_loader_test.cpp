/*
 * Builds a small form from a JSON description held in a string and checks the Qt widgets and the
 * form's own fields that come out of it. Constructing a TTestForm does the loading, so a good
 * description is tested by reading the finished form and a bad one by catching the
 * DescriptionError the constructor throws. Each test makes its own form from the same base text,
 * usually with one part swapped. The only state that outlives a test here is the captured error
 * text and the installed error reporter, which the test using them resets and restores.
 */
#include <QApplication>
#include <QTest>

#include <string>

#include "test_form.h"
#include "toolkit/event_dispatch.h"
#include "toolkit/qt/label.h"
#include "toolkit/tests/qt_widgets.h"

namespace {

// A description of TTestForm; `replace` swaps one part of it for a fault.
std::string Description(const std::string& from = "", const std::string& to = "") {
    // The controls stand in the order Edit1, Label1, Button1, while TabOrder puts Button1 (0)
    // before Edit1 (1), so creation order and tab order can be told apart. The tests rely on these
    // exact spellings and blanks when they swap a part.
    std::string text = R"({"class": "TTestForm", "name": "TestForm",
  "properties": {"Left": 10, "Top": 20, "Width": 300, "Height": 200, "Caption": "Проба"},
  "controls": [
    {"class": "TEdit", "name": "Edit1", "properties": {"Left": 5, "Top": 6, "Width": 50, "TabOrder": 1}},
    {"class": "TLabel", "name": "Label1", "properties": {"Left": 7, "Top": 8, "Caption": "Ab ", "Color": "clYellow", "Transparent": false}},
    {"class": "TButton", "name": "Button1", "properties": {"Left": 9, "Top": 60, "Width": 80, "Height": 30, "Caption": "Go", "TabOrder": 0},
     "events": {"OnClick": "Clicked"}}
  ]})";
    if (!from.empty()) {
        // Only the first match is replaced, so `from` must be long enough to hit the intended
        // control: "Top": 6 finds Edit1's entry before Button1's "Top": 60, and "TabOrder": 1 is
        // found in Edit1 alone.
        const auto at = text.find(from);
        // A swap that no longer matches the text stops the test here, instead of loading the
        // unchanged description.
        if (at == std::string::npos) throw std::logic_error("no " + from + " in the description");
        text.replace(at, from.size(), to);
    }
    return text;
}

using toolkit::qt::PushButton;
using toolkit::qt::Widget;

// Capture is a plain function with no object to write to, so the text lands here. It is copied,
// because a string_view does not keep its characters alive after the call.
std::string reported;
void Capture(std::string_view message) { reported.assign(message); }

}  // namespace

class FormLoaderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void BuildsTheControlsAndStoresThemByName() {
        TTestForm form(Description());
        QVERIFY(form.Edit1 && form.Label1 && form.Button1);
        QWidget* window = Widget(form);
        QCOMPARE(window->windowTitle(), QStringLiteral("Проба"));
        QCOMPARE(window->geometry(), QRect(10, 20, 300, 200));
        QCOMPARE(form.Caption(), std::string("Проба"));
        QCOMPARE(Widget(*form.Edit1)->parentWidget(), window);
        QCOMPARE(Widget(*form.Edit1)->objectName(), QStringLiteral("Edit1"));
        QCOMPARE(Widget(*form.Edit1)->pos(), QPoint(5, 6));
        QCOMPARE(Widget(*form.Edit1)->width(), 50);
        QCOMPARE(form.Edit1->BoundsRect().Width, 50);
        QCOMPARE(Widget(*form.Button1)->geometry(), QRect(9, 60, 80, 30));
        QCOMPARE(PushButton(*form.Button1)->text(), QStringLiteral("Go"));
        QCOMPARE(form.Label1->Caption(), std::string("Ab "));
        // The cast to a reference throws if the label's native side is another type. clYellow must
        // arrive as full red and green with no blue.
        QCOMPARE(dynamic_cast<toolkit::qt::LabelWidget&>(form.Label1->Native()).BoxColor(), QColor(255, 255, 0));
        // Created in the description's order.
        const QObjectList children = window->children();
        // indexOf gives -1 for a widget that is not a child, which would pass as the smaller side;
        // the parent check on Edit1 above rules that out for this line.
        QCOMPARE(children.indexOf(Widget(*form.Edit1)) < children.indexOf(Widget(*form.Label1)), true);
        QCOMPARE(children.indexOf(Widget(*form.Label1)) < children.indexOf(Widget(*form.Button1)), true);
    }

    void TabsInTheStoredTabOrder() {
        // TabOrder puts the button, created last, first.
        TTestForm form(Description());
        form.Show();
        // Focus moves and key clicks depend on the window being active, so this wait has to come
        // before setFocus.
        QVERIFY(QTest::qWaitForWindowActive(Widget(form)));
        Widget(*form.Button1)->setFocus();
        QTest::keyClick(Widget(*form.Button1), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Widget(*form.Edit1));
        // The second Tab wraps round to the button, which shows that the label takes no place in
        // the tab chain.
        QTest::keyClick(Widget(*form.Edit1), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), Widget(*form.Button1));
    }

    void BindsTheClickToTheNamedMethod() {
        TTestForm form(Description());
        form.Show();
        QTest::mouseClick(Widget(*form.Button1), Qt::LeftButton);
        QCOMPARE(form.clicks, 1);
        // QCOMPARE needs both sides to have one type, hence the cast to the base class.
        QCOMPARE(form.lastSender, static_cast<toolkit::TObject*>(form.Button1));
    }

    void ReportsAnErrorThatLeavesAHandlerAndGoesOn() {
        TTestForm form(Description("\"OnClick\": \"Clicked\"", "\"OnClick\": \"Fails\""));
        form.Show();
        // The old reporter is kept and put back before the checks below, since a failing check
        // leaves the function and would leave Capture installed for later tests.
        const toolkit::ErrorReporter previous = toolkit::SetErrorReporter(Capture);
        reported.clear();
        QTest::mouseClick(Widget(*form.Button1), Qt::LeftButton);
        toolkit::SetErrorReporter(previous);
        // The percent signs and quotes must come through unchanged, so the message cannot have
        // been used as a format string on the way.
        QCOMPARE(reported, std::string("50% of \"%s\" failed"));
        QVERIFY(Widget(form)->isVisible());
    }

    void StoresWhatAScreenReaderIsTold() {
        // Label1 is labelled by the button, which is created after it.
        TTestForm form(Description(R"("Caption": "Ab ")", R"("Caption": "Ab ", "LabelledBy": "Button1", "AccessibleDescription": "Выход")"));
        QCOMPARE(form.Label1->LabelledBy(), static_cast<toolkit::TControl*>(form.Button1));
        QCOMPARE(Widget(*form.Label1)->accessibleDescription(), QStringLiteral("Выход"));
        QCOMPARE(form.Label1->AccessibleDescription(), std::string("Выход"));
        // The match includes the closing brace of Edit1's properties, so the new entries go inside
        // it. This second form has no LabelledBy, and its label must then answer null.
        TTestForm named(Description(R"("TabOrder": 1})", R"("TabOrder": 1, "AccessibleName": "A", "AccessibleDescription": "Вход"})"));
        QCOMPARE(Widget(*named.Edit1)->accessibleName(), QStringLiteral("A"));
        QCOMPARE(Widget(*named.Edit1)->accessibleDescription(), QStringLiteral("Вход"));
        QCOMPARE(named.Label1->LabelledBy(), static_cast<toolkit::TControl*>(nullptr));
    }

    // Each row swaps `from` for `to` in the base description and gives a fragment the error must
    // contain.
    void RejectsAMalformedDescriptionNamingTheFault_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("message");
        QTest::newRow("not JSON") << "{\"class\"" << "{class" << "not a valid description";
        QTest::newRow("another form") << "\"TTestForm\"" << "\"TForm2\"" << "describes a TForm2, not a TTestForm";
        QTest::newRow("unknown class") << "\"TLabel\"" << "\"TMemo\"" << "control \"Label1\" has an unknown class \"TMemo\"";
        QTest::newRow("unknown property") << "\"Caption\": \"Go\"" << "\"Kaption\": \"Go\""
                                          << "control \"Button1\" has no property \"Kaption\"";
        QTest::newRow("unknown form property") << "\"Caption\": \"Проба\"" << "\"Colour\": 1" << "the form has no property \"Colour\"";
        QTest::newRow("bad value") << "\"Left\": 5" << "\"Left\": \"five\"" << "control \"Edit1\", property Left: expected a whole number";
        QTest::newRow("bad colour") << "\"clYellow\"" << "\"clMauve\"" << "property Color: unknown colour \"clMauve\"";
        QTest::newRow("fraction") << "\"Top\": 6" << "\"Top\": 6.5" << "property Top has a value that is neither";
        QTest::newRow("no such field") << "\"name\": \"Label1\"" << "\"name\": \"Label2\"" << "TTestForm has no field \"Label2\"";
        QTest::newRow("field of another class") << "\"class\": \"TLabel\"" << "\"class\": \"TButton\""
                                                << "the field \"Label1\" of TTestForm does not hold a TButton";
        QTest::newRow("unknown method") << "\"Clicked\"" << "\"Pressed\"" << "TTestForm has no method \"Pressed\"";
        QTest::newRow("unknown event") << "\"OnClick\"" << "\"OnDblClick\"" << "control \"Button1\" has no event \"OnDblClick\"";
        // The swap closes the label's properties early, adds events, and opens "x" to take in the
        // leftover "Transparent": false}, which keeps the JSON well formed. The message looked for
        // is the one about "x".
        QTest::newRow("event of a label") << "\"Color\": \"clYellow\"," << "\"Color\": \"clYellow\"}, \"events\": {\"OnClick\": \"Clicked\"}, \"x\": {"
                                          << "has an unknown entry \"x\"";
        // The comma after the label's entry is removed with it, so the list stays valid JSON and
        // only the absent control is at fault.
        QTest::newRow("missing control") << R"({"class": "TLabel", "name": "Label1", "properties": {"Left": 7, "Top": 8, "Caption": "Ab ", "Color": "clYellow", "Transparent": false}},)"
                                         << "" << "the control \"Label1\" is missing";
        QTest::newRow("LabelledBy nothing") << "\"Caption\": \"Ab \"" << "\"Caption\": \"Ab \", \"LabelledBy\": \"Label9\""
                                            << "control \"Label1\", property LabelledBy: the form has no control \"Label9\"";
        QTest::newRow("LabelledBy the form") << "\"Caption\": \"Ab \"" << "\"Caption\": \"Ab \", \"LabelledBy\": \"TestForm\""
                                             << "control \"Label1\", property LabelledBy: the form has no control \"TestForm\"";
        QTest::newRow("LabelledBy itself") << "\"Caption\": \"Ab \"" << "\"Caption\": \"Ab \", \"LabelledBy\": \"Label1\""
                                           << "control \"Label1\", property LabelledBy: names the label itself";
        QTest::newRow("LabelledBy of an edit") << "\"TabOrder\": 1" << "\"TabOrder\": 1, \"LabelledBy\": \"Label1\""
                                               << "control \"Edit1\" has no property \"LabelledBy\"";
        QTest::newRow("name not a text") << "\"TabOrder\": 1" << "\"TabOrder\": 1, \"AccessibleName\": 1"
                                         << "control \"Edit1\", property AccessibleName: expected a text";
        QTest::newRow("description not a text") << "\"Caption\": \"Go\"" << "\"Caption\": \"Go\", \"AccessibleDescription\": true"
                                                << "control \"Button1\", property AccessibleDescription: expected a text";
        // A bare second Edit1 is put in front of the button, after the complete one.
        QTest::newRow("twice") << "{\"class\": \"TButton\"" << "{\"class\": \"TEdit\", \"name\": \"Edit1\"}, {\"class\": \"TButton\""
                               << "control \"Edit1\" is there twice";
    }

    void RejectsAMalformedDescriptionNamingTheFault() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, message);
        try {
            TTestForm form(Description(from.toStdString(), to.toStdString()));
            // Reached only when the constructor returns, that is, when the faulty text was loaded
            // without an error.
            QFAIL("the description was accepted");
        } catch (const toolkit::DescriptionError& error) {
            const QString what = QString::fromUtf8(error.what());
            // The prefix is the class being built, in capitals, even in the row where the
            // description names TForm2.
            QVERIFY2(what.startsWith("TTESTFORM: "), qPrintable(what));
            QVERIFY2(what.contains(message), qPrintable(what));
        }
    }
};

QTEST_MAIN(FormLoaderTest)
#include "form_loader_test.moc"
