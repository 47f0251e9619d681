// The edit on the real widgets (offscreen): editing keys, undo, the
// clipboard, the mouse, input methods, accessibility, AutoSelect and AutoSize,
// its look beside QLineEdit's, and a line of a megabyte.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <climits>
#include <cstdint>
#include <memory>
#include <utility>

#include "test_form.h"
#include "toolkit/edit.h"
#include "toolkit/tests/qt_widgets.h"

namespace {

// 1 MiB of UTF-8 with digits, Latin and Cyrillic letters and blanks.
QString MixedMegabyte() {
    // One- and two-byte characters are mixed, so byte counts and QString positions differ and a
    // confusion of the two shows up.
    const QByteArray pattern = QByteArrayLiteral("1e-3 TRUE Полусумматор 0.5 ИЛИ abc  77 Да x9 ");
    QByteArray bytes;
    while (bytes.size() < (1 << 20)) bytes += pattern;
    // The cut can fall inside a two-byte letter. The loop below chops every byte with its high bit
    // set, whole Cyrillic letters included, until an ASCII byte is last, so the result may be some
    // bytes short of 1 MiB but converts without a replacement character.
    bytes.truncate(1 << 20);
    while ((bytes.back() & 0xC0) == 0x80 || (bytes.back() & 0xC0) == 0xC0) bytes.chop(1);  // whole letters only
    return QString::fromUtf8(bytes);
}

// Types text key by key, as a keyboard with these letters would (QTest's keyClicks takes ASCII only).
void Type(QWidget* widget, const QString& text) {
    // A character outside the BMP is two UTF-16 units but arrives from a keyboard as one event, so
    // both halves go together: "a😀b" has size 4 and gives three events.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString letter = text.mid(i, length);
        // Steps over the second half of a pair; for a single unit it adds 0.
        i += length - 1;
        // With Key_unknown the widget can go only by the event's text, as it must for letters that
        // have no key code of their own.
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, letter, Qt::NoModifier);
    }
}

// Takes the button state explicitly, as it is after the event: a press and a drag carry
// LeftButton, a release NoButton. A move is caused by no button, so its own button is NoButton
// even while one is held.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

}  // namespace

// Every test starts from a fresh form with an empty, focused edit and an empty clipboard, which
// init sets up and cleanup takes down. The tests drive the widget with real events and read the
// result from the widget itself or, where the layer matters, from the neutral TEdit. A QLineEdit
// of the same size in the same window serves as the reference for hints and pictures.
class EditTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TTestForm> form;
    // This and the pointers below own nothing. They refer to parts of the current form's window,
    // so they are valid from init until cleanup and are set anew for the next test.
    QWidget* window = nullptr;
    toolkit::TEdit* neutral = nullptr;  // the layer's edit
    toolkit::qt::LineEditor* edit = nullptr;  // its widget
    QLineEdit* other = nullptr;  // somewhere else for the focus, and the platform's field to compare with

    // The x of the cursor when it stands at position.
    int XOf(int position) {
        // Moves the cursor as a side effect, and may scroll a long line with it, so a caller that
        // depends on the cursor's place must set it again afterwards.
        edit->setCursorPosition(position);
        return edit->cursorRect().center().x();
    }

private Q_SLOTS:
    // Runs before each test and each data row. The order matters: the window must be shown and
    // active before the edit can truly take the focus.
    void init() {
        form = std::make_unique<TTestForm>(R"({"class": "TTestForm", "controls": [
            {"class": "TEdit", "name": "Edit1"}, {"class": "TLabel", "name": "Label1"}, {"class": "TButton", "name": "Button1"}]})");
        window = toolkit::qt::Widget(*form);
        window->resize(300, 100);
        neutral = form->Edit1;
        edit = toolkit::qt::LineEdit(*neutral);
        // Both fields are 120 by 23, since the tests that compare their pictures need equal sizes.
        neutral->SetBounds({10, 10, 120, 23});
        // As a child of the window it is deleted together with it.
        other = new QLineEdit(window);
        other->setGeometry(10, 50, 120, 23);
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // Focus by the mouse is the reason that does not select the text, so tests begin without a
        // selection made by AutoSelect.
        edit->setFocus(Qt::MouseFocusReason);
        // The clipboard belongs to the application, not to the form, and would otherwise carry
        // text over from the test before.
        QGuiApplication::clipboard()->clear();
    }

    // Destroys the form at once rather than in the next init, so that two windows never compete
    // for the focus.
    void cleanup() { form.reset(); }

    // Positions count UTF-16 units, as QString does. Each row starts with the text and a cursor
    // without a selection, plays its keys in order, and states the whole outcome: text, cursor and
    // selected text.
    void KeysEditAndMove_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("cursor");
        QTest::addColumn<QStringList>("keys");  // key sequences; "=abc" types abc
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("resultCursor");
        QTest::addColumn<QString>("selected");
        QTest::newRow("types at the cursor") << "ac" << 1 << QStringList{"=b"} << "abc" << 2 << "";
        QTest::newRow("types Cyrillic") << "" << 0 << QStringList{"=Да 1"} << "Да 1" << 4 << "";
        // Shift+Left twice from 3 selects "bc"; X replaces it, and the cursor ends behind X at 2.
        QTest::newRow("typing replaces the selection") << "abc" << 3 << QStringList{"Shift+Left", "Shift+Left", "=X"} << "aX" << 2 << "";
        // The pair occupies units 1 and 2, so one step goes from 1 to 3; stopping at 2 would split
        // it.
        QTest::newRow("right steps over a surrogate pair") << "a😀b" << 1 << QStringList{"Right"} << "a😀b" << 3 << "";
        // The letter and its accent are units 1 and 2 and form one cluster, so a step left from 3
        // lands at 1.
        QTest::newRow("left steps over a combining mark") << "ae\u0301b" << 3 << QStringList{"Left"} << "ae\u0301b" << 1 << "";
        QTest::newRow("delete takes the whole cluster") << "ae\u0301b" << 1 << QStringList{"Delete"} << "ab" << 1 << "";
        // Unlike Delete in the row above, Backspace takes only the accent and leaves the letter,
        // so a wrong accent can be typed again.
        QTest::newRow("backspace takes one code point") << "ae\u0301" << 3 << QStringList{"Backspace"} << "ae" << 2 << "";
        // A code point is the least that can go: both halves of the pair are removed, never just
        // one.
        QTest::newRow("backspace takes a surrogate pair") << "a😀" << 3 << QStringList{"Backspace"} << "a" << 1 << "";
        QTest::newRow("home") << "abc def" << 3 << QStringList{"Home"} << "abc def" << 0 << "";
        QTest::newRow("end") << "abc def" << 3 << QStringList{"End"} << "abc def" << 7 << "";
        QTest::newRow("shift+home selects") << "abc def" << 5 << QStringList{"Shift+Home"} << "abc def" << 0 << "abc d";
        QTest::newRow("shift+end selects") << "abc def" << 5 << QStringList{"Shift+End"} << "abc def" << 7 << "ef";
        // A word step lands at the start of the next word, behind the blank: 0, then 4, then 8.
        QTest::newRow("ctrl+right by words") << "abc def ghi" << 0 << QStringList{"Ctrl+Right", "Ctrl+Right"} << "abc def ghi" << 8 << "";
        QTest::newRow("ctrl+left by words") << "abc def ghi" << 11 << QStringList{"Ctrl+Left"} << "abc def ghi" << 8 << "";
        QTest::newRow("ctrl+shift+left selects a word") << "abc def" << 7 << QStringList{"Ctrl+Shift+Left"} << "abc def" << 4 << "def";
        // The blank in front of the word stays, because the step left stops at 4, where the word
        // begins.
        QTest::newRow("ctrl+backspace deletes a word") << "abc def" << 7 << QStringList{"Ctrl+Backspace"} << "abc " << 4 << "";
        // With the Windows key scheme of the offscreen platform, as QLineEdit does (on a
        // desktop's scheme they end it at its edge: the differential test has both).
        QTest::newRow("right after a selection moves on from the cursor") << "abcdef" << 1 << QStringList{"Shift+Right", "Shift+Right", "Right"} << "abcdef" << 4 << "";
        // The selection covers 2 to 4 with the cursor at 2. Left goes on to 1 instead of stopping
        // at the selection's edge.
        QTest::newRow("left after a selection moves back from the cursor") << "abcdef" << 4 << QStringList{"Shift+Left", "Shift+Left", "Left"} << "abcdef" << 1 << "";
        QTest::newRow("select all") << "abc" << 1 << QStringList{"Ctrl+A"} << "abc" << 3 << "abc";
        QTest::newRow("a selection is deleted whole") << "abcdef" << 1 << QStringList{"Shift+Right", "Shift+Right", "Delete"} << "adef" << 1 << "";
        QTest::newRow("enter and escape change nothing") << "abc" << 1 << QStringList{"Return", "Escape"} << "abc" << 1 << "";
        // Some platforms attach text to such key events, so the modifier has to be looked at as
        // well as the text.
        QTest::newRow("ctrl and a letter type nothing") << "abc" << 3 << QStringList{"Ctrl+Q", "Ctrl+Shift+Q"} << "abc" << 3 << "";
    }

    void KeysEditAndMove() {
        QFETCH(QString, text);
        QFETCH(int, cursor);
        QFETCH(QStringList, keys);
        QFETCH(QString, result);
        QFETCH(int, resultCursor);
        QFETCH(QString, selected);
        // Setting the text moves the cursor to its end, so the cursor has to be placed after it.
        edit->setText(text);
        edit->setCursorPosition(cursor);
        for (const QString& key : keys) {
            // The sign marks letters to be typed as they are; anything else is read as a key
            // sequence such as "Shift+Left".
            if (key.startsWith('=')) Type(edit, key.mid(1));
            else QTest::keySequence(edit, QKeySequence::fromString(key));
        }
        QCOMPARE(edit->text(), result);
        QCOMPARE(edit->cursorPosition(), resultCursor);
        QCOMPARE(edit->selectedText(), selected);
    }

    void EnterAndEscapeGoOnToTheWindow() {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            // The event is built by hand so that its accepted flag can be read afterwards. Qt
            // offers an unaccepted key to the parent widgets in turn; were the edit to accept it,
            // a window would never see these keys.
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(edit, &press);
            QVERIFY(!press.isAccepted());
        }
    }

    // A run of typing is one step, a cursor movement ends the run, and neighbouring deletions of
    // one kind are one step too.
    void UndoAndRedoGoByTypedRunsAndEdits() {
        Type(edit, "abc");
        QTest::keyClick(edit, Qt::Key_Left);
        Type(edit, "xy");
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Backspace);
        // The text was "abxyc" with the cursor at its end, and two backspaces took c and then y.
        QCOMPARE(edit->text(), QStringLiteral("abx"));
        // Three steps undo everything: both backspaces together, then "xy", then "abc".
        const QStringList undone = {"abxyc", "abc", ""};
        for (const QString& expected : undone) {
            QTest::keySequence(edit, QKeySequence::Undo);
            QCOMPARE(edit->text(), expected);
        }
        QVERIFY(!edit->isUndoAvailable());
        // Two redos bring back the two typed runs. The backspaces are left still to be redone,
        // which gives the edit that follows something to discard.
        QTest::keySequence(edit, QKeySequence::Redo);
        QTest::keySequence(edit, QKeySequence::Redo);
        QCOMPARE(edit->text(), QStringLiteral("abxyc"));
        // A new edit forgets what could be redone.
        Type(edit, "z");
        QVERIFY(!edit->isRedoAvailable());
        // setText starts a new history.
        edit->setText("new");
        QVERIFY(!edit->isUndoAvailable());
    }

    void ClipboardCopiesCutsAndPastes() {
        QClipboard* clipboard = QGuiApplication::clipboard();
        edit->setText("abc def");
        // The cursor stands at the end after setText, so this selects "def", 4 to 7.
        QTest::keySequence(edit, QKeySequence("Ctrl+Shift+Left"));
        QTest::keySequence(edit, QKeySequence::Copy);
        QCOMPARE(clipboard->text(), QStringLiteral("def"));
        // Copy has left the selection in place, so Cut takes the same word.
        QTest::keySequence(edit, QKeySequence::Cut);
        QCOMPARE(edit->text(), QStringLiteral("abc "));
        QCOMPARE(clipboard->text(), QStringLiteral("def"));
        QTest::keyClick(edit, Qt::Key_Home);
        QTest::keySequence(edit, QKeySequence::Paste);
        QCOMPARE(edit->text(), QStringLiteral("defabc "));
        // The older paste shortcut must work like the standard one.
        QTest::keySequence(edit, QKeySequence("Shift+Ins"));
        QCOMPARE(edit->text(), QStringLiteral("defdefabc "));
        // Each paste is a step of its own, so two undos remove both and leave the text as the cut
        // left it.
        QTest::keySequence(edit, QKeySequence::Undo);
        QTest::keySequence(edit, QKeySequence::Undo);
        QCOMPARE(edit->text(), QStringLiteral("abc "));
        QTest::keySequence(edit, QKeySequence::Undo);
        QCOMPARE(edit->text(), QStringLiteral("abc def"));
        QCOMPARE(edit->selectedText(), QStringLiteral("def"));  // undo restores the selection the cut took
    }

    void TheMouseSetsTheCursorAndSelects() {
        edit->setText("abc def ghi");
        // The places are measured first because each measurement moves the cursor. It is then put
        // back to 0, so that the click at 3 has to move it.
        const int x3 = XOf(3), x1 = XOf(1), x6 = XOf(6), y = edit->height() / 2;
        edit->setCursorPosition(0);
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(x3, y));
        QCOMPARE(edit->cursorPosition(), 3);
        QVERIFY(!edit->hasSelectedText());
        // A click with Shift keeps the anchor at 3 and moves the cursor to 6, which selects the
        // blank, d and e.
        QTest::mouseClick(edit, Qt::LeftButton, Qt::ShiftModifier, QPoint(x6, y));
        QCOMPARE(edit->selectedText(), QStringLiteral(" de"));
        // A press without Shift drops the old selection and sets a new anchor at 1; the drag
        // extends it to 6.
        SendMouse(edit, QEvent::MouseButtonPress, {x1, y}, Qt::LeftButton);
        SendMouse(edit, QEvent::MouseMove, {x6, y}, Qt::LeftButton);
        SendMouse(edit, QEvent::MouseButtonRelease, {x6, y}, Qt::NoButton);
        QCOMPARE(edit->selectedText(), QStringLiteral("bc de"));
        QCOMPARE(edit->cursorPosition(), 6);
        // Position 6 lies inside the last but one word, 4 to 7, and a double click takes that word
        // whole.
        QTest::mouseDClick(edit, Qt::LeftButton, {}, QPoint(x6, y));
        QCOMPARE(edit->selectedText(), QStringLiteral("def"));
    }

    void DraggingPastTheEdgeScrollsALongLine() {
        edit->setText(QString(1000, '7'));
        edit->setCursorPosition(0);
        const int y = edit->height() / 2;
        // XOf(0) also puts the cursor at 0, so the line is unscrolled when the drag begins.
        SendMouse(edit, QEvent::MouseButtonPress, {XOf(0), y}, Qt::LeftButton);
        // The pointer stays at one place, 20 pixels past the right edge; the repeated moves alone
        // have to carry the selection on and scroll the line.
        for (int i = 0; i < 50; ++i) SendMouse(edit, QEvent::MouseMove, {edit->width() + 20, y}, Qt::LeftButton);
        SendMouse(edit, QEvent::MouseButtonRelease, {edit->width() + 20, y}, Qt::NoButton);
        QVERIFY(edit->firstShown() > 0);
        // The anchor stays at 0 even after it has scrolled out of sight, and the checks below
        // require the cursor's end to remain in view.
        QCOMPARE(edit->selectionStart(), 0);
        QVERIFY(edit->selectionEnd() > edit->firstShown());
        QVERIFY(edit->rect().contains(edit->cursorRect()));
    }

    void InputMethodsComposeAndReplace() {
        edit->setText("ab");
        edit->setCursorPosition(1);
        const int plainCursorX = edit->cursorRect().x();
        {
            // The attribute puts the cursor behind the two letters; its length of 1 makes the
            // cursor visible.
            QInputMethodEvent compose("ka", {{QInputMethodEvent::Cursor, 2, 1, {}}});
            QApplication::sendEvent(edit, &compose);
        }
        QCOMPARE(edit->text(), QStringLiteral("ab"));  // the composition is shown, not yet part of the text
        QVERIFY(edit->cursorRect().x() > plainCursorX);  // the cursor stands after the composition
        edit->setCursorPosition(1);
        {
            // An event with an empty composition and a commit string ends composing and inserts
            // the string at the cursor, here between a and b.
            QInputMethodEvent commit;
            commit.setCommitString("か");
            QApplication::sendEvent(edit, &commit);
        }
        QCOMPARE(edit->text(), QStringLiteral("aかb"));
        QCOMPARE(edit->cursorPosition(), 2);

        // On a long line the input method sees the text around the cursor, and
        // its replacements, counted from the cursor, land where it saw them.
        edit->setText(QString(5000, '7') + "abc");
        // A line this long is not handed over whole, so the cursor's place is given twice: within
        // the excerpt, and as an absolute position, 5000 digits plus 3 letters.
        const QString surrounding = edit->inputMethodQuery(Qt::ImSurroundingText).toString();
        const int at = edit->inputMethodQuery(Qt::ImCursorPosition).toInt();
        QVERIFY(surrounding.size() < 1000);
        QVERIFY(surrounding.left(at).endsWith("abc"));
        QCOMPARE(edit->inputMethodQuery(Qt::ImAbsolutePosition).toInt(), 5003);
        QInputMethodEvent replace;
        // The start is counted from the cursor: 5003 - 3 = 5000, and 2 units from there are "ab".
        // X takes their place and c remains.
        replace.setCommitString("X", -3, 2);
        QApplication::sendEvent(edit, &replace);
        QCOMPARE(edit->text(), QString(5000, '7') + "Xc");
        // INT_MAX tells the input method that the length has no limit.
        QCOMPARE(edit->inputMethodQuery(Qt::ImMaximumTextLength).toInt(), INT_MAX);
        QVERIFY(edit->inputMethodQuery(Qt::ImEnabled).toBool());
        // The input method is given the caret widened by a few pixels, as by QLineEdit.
        QVERIFY(edit->rect().contains(edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center()));
    }

    // Reads through the interface first and then changes through it, checking the widget each
    // time, so both directions are covered.
    void AssistiveTechnologyReadsAndSetsTheText() {
        edit->setText("abc def");
        edit->setAccessibleName("A");
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(edit);
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QVERIFY(accessible->state().editable);
        QVERIFY(accessible->state().focusable);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("A"));
        QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("abc def"));
        QAccessibleTextInterface* text = accessible->textInterface();
        QVERIFY(text != nullptr);
        QCOMPARE(text->characterCount(), 7);
        QCOMPARE(text->text(4, 7), QStringLiteral("def"));
        QCOMPARE(text->cursorPosition(), 7);
        // The first argument is the index of the selection; there is only one, number 0. The
        // offsets 1 and 3 enclose "bc".
        text->setSelection(0, 1, 3);
        QCOMPARE(edit->selectedText(), QStringLiteral("bc"));
        int start = 0, end = 0;
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(1, 3));
        QCOMPARE(text->selectionCount(), 1);
        text->setCursorPosition(2);
        QCOMPARE(edit->cursorPosition(), 2);
        QVERIFY(text->characterRect(0).isValid());
        // The interface works in screen coordinates, hence the mapping. The point is the cursor's
        // middle at 4, which must be read back as 4.
        QCOMPARE(text->offsetAtPoint(edit->mapToGlobal(QPoint(XOf(4), edit->height() / 2))), 4);
        QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
        QVERIFY(editable != nullptr);
        // The offsets of each call refer to the text the call before has left: "Xabc def", then
        // the blank at 4 becomes "_", then the a at 1 goes.
        editable->insertText(0, "X");
        editable->replaceText(4, 5, "_");
        editable->deleteText(1, 2);
        QCOMPARE(edit->text(), QStringLiteral("Xbc_def"));
        // Setting the value replaces the whole text, wherever the cursor stands.
        accessible->setText(QAccessible::Value, "Да");
        QCOMPARE(edit->text(), QStringLiteral("Да"));
    }

    // The two boolean columns are the property's setting and whether the whole text must be
    // selected after the focus arrives.
    void AutoSelectOnFocusOtherThanByTheMouse_data() {
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("autoSelect");
        QTest::addColumn<bool>("selected");
        QTest::newRow("tab") << int(Qt::TabFocusReason) << true << true;
        QTest::newRow("backtab") << int(Qt::BacktabFocusReason) << true << true;
        QTest::newRow("shortcut") << int(Qt::ShortcutFocusReason) << true << true;
        QTest::newRow("window activated") << int(Qt::ActiveWindowFocusReason) << true << true;
        QTest::newRow("other") << int(Qt::OtherFocusReason) << true << true;
        // A click says where the cursor is to go, so selecting everything would go against it.
        QTest::newRow("mouse") << int(Qt::MouseFocusReason) << true << false;
        QTest::newRow("back from its own menu") << int(Qt::PopupFocusReason) << true << false;
        QTest::newRow("tab, AutoSelect false") << int(Qt::TabFocusReason) << false << false;
    }

    void AutoSelectOnFocusOtherThanByTheMouse() {
        QFETCH(int, reason);
        QFETCH(bool, autoSelect);
        QFETCH(bool, selected);
        // The property is set in every row, so no row depends on its default.
        QVERIFY(neutral->SetProperty("AutoSelect", autoSelect));
        edit->setText("1e3 Да");
        // Placing the cursor leaves nothing selected, so a selection found later can only come
        // from the focus.
        edit->setCursorPosition(1);
        // The edit has the focus from init, and setting it again would send no focus event; it
        // must go elsewhere first.
        other->setFocus();
        edit->setFocus(static_cast<Qt::FocusReason>(reason));
        QVERIFY(edit->hasFocus());
        QCOMPARE(edit->selectedText(), selected ? QStringLiteral("1e3 Да") : QString());
    }

    // The menu acts on the selection: the focus that comes back from it selects nothing.
    void ContextMenuCutsTheSelectedWord() {
        Type(edit, "abc def");
        QTest::keySequence(edit, QKeySequence("Ctrl+Shift+Left"));
        // Queued before the menu is asked for, so that it runs once the menu is open, even if
        // showing it holds up the handler until it closes.
        QTimer::singleShot(0, edit, [] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu != nullptr);
            // The menu is closed before Cut is triggered, so the focus has already been given
            // back. Had that selected the whole text, Cut would take all of it instead of "def".
            menu->close();
            for (QAction* action : menu->actions())
                if (action->text().startsWith(QLatin1String("Cu&t"))) action->trigger();
        });
        const QPoint middle = edit->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, middle, edit->mapToGlobal(middle));
        QApplication::sendEvent(edit, &event);
        // Waits for the popup to be gone, whether or not the handler returned before it closed.
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
        QCOMPARE(edit->text(), QStringLiteral("abc "));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("def"));
    }

    void TextGivesTheExactUtf8_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("Cyrillic and blanks") << "  Да 1 ";
        QTest::newRow("outside the BMP") << "😀x";
        QTest::newRow("combining") << "e\u0301";
        QTest::newRow("mixed megabyte") << MixedMegabyte();
    }

    // Checks both ways into the text: the layer's property, then keys. The neutral edit must
    // report the same bytes in either case.
    void TextGivesTheExactUtf8() {
        QFETCH(QString, text);
        QVERIFY(neutral->SetProperty("Text", text.toStdString()));
        QCOMPARE(neutral->Text(), text.toStdString());
        edit->setText({});
        // Typing goes key by key, so the megabyte is cut to its first 200 units. The row with a
        // surrogate pair is shorter than that, so no pair is split.
        Type(edit, text.left(200));
        QCOMPARE(neutral->Text(), text.left(200).toStdString());
    }

    void AutoSizeGivesThePlatformFieldsHeight() {
        QCOMPARE(edit->sizeHint(), other->sizeHint());
        QCOMPARE(edit->minimumSizeHint(), other->minimumSizeHint());
        // Stored 120 wide and 40 high; laid out, an auto-sized edit keeps
        // the width and takes the platform field's height.
        for (const auto& [name, value] : {std::pair{"Left", 10}, {"Top", 10}, {"Width", 120}, {"Height", 40}}) {
            // The number is passed explicitly as a 64-bit integer, the type the property takes.
            QVERIFY(neutral->SetProperty(name, std::int64_t{value}));
        }
        // The height follows from the text's metrics, so these are announced as changed before the
        // form is laid out.
        form->TextMetricsChanged();
        form->LayOut();
        QCOMPARE(edit->size(), QSize(120, other->sizeHint().height()));
        QVERIFY(neutral->SetProperty("AutoSize", false));
        form->TextMetricsChanged();
        // The stored 40 comes back, so the automatic height must not have overwritten it.
        QCOMPARE(edit->size(), QSize(120, 40));
    }

    // A start of -1 means no selection; otherwise three characters are selected from there, "c d"
    // in the third row.
    void LooksLikeThePlatformsField_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selectionStart");
        QTest::newRow("empty") << "" << -1;
        QTest::newRow("short") << "1e3 Да" << -1;
        QTest::newRow("selected") << "abc def" << 2;
        QTest::newRow("longer than the field") << QString(300, '7') << -1;
    }

    void LooksLikeThePlatformsField() {
        QFETCH(QString, text);
        QFETCH(int, selectionStart);
        // Neither has the focus, so that no cursor blinks.
        edit->clearFocus();
        other->clearFocus();
        QVERIFY(!edit->hasFocus() && !other->hasFocus());
        edit->setText(text);
        other->setText(text);
        // Both cursors go to the start, so that the row longer than the field compares the same
        // stretch of the line.
        edit->setCursorPosition(0);
        other->setCursorPosition(0);
        if (selectionStart >= 0) {
            edit->setSelection(selectionStart, 3);
            other->setSelection(selectionStart, 3);
        }
        // The pictures must agree pixel for pixel: frame, margins, the text's place and the
        // selection's colours.
        QCOMPARE(edit->grab().toImage(), other->grab().toImage());
    }

    // Follows one long text through paste, typing, Home, undo, redo and copy. The text must stay
    // complete throughout, while the count of characters laid out stays near what the field can
    // show.
    void AMegabyteIsKeptWholeAndOnlyItsShownPartLaidOut() {
        const QString megabyte = MixedMegabyte();
        QGuiApplication::clipboard()->setText(megabyte);
        QTest::keySequence(edit, QKeySequence::Paste);
        QCOMPARE(edit->text(), megabyte);
        // The size is in UTF-16 units, fewer than the bytes, as Cyrillic letters take two bytes
        // but one unit.
        QCOMPARE(edit->cursorPosition(), megabyte.size());
        // Laid out: about a field's width of text at the end, the cursor in view.
        QVERIFY(edit->shownCount() < 200);
        // The stretch laid out reaches exactly to the end of the text, where the paste has left
        // the cursor.
        QCOMPARE(edit->firstShown() + edit->shownCount(), megabyte.size());
        QVERIFY(edit->rect().contains(edit->cursorRect()));
        Type(edit, "X");
        QVERIFY(edit->text().endsWith(QStringLiteral("X")));
        QTest::keyClick(edit, Qt::Key_Home);
        QCOMPARE(edit->firstShown(), 0);
        QVERIFY(edit->shownCount() < 200);
        // At its start it shows what a field with only that start shows.
        edit->clearFocus();
        // 300 characters are more than the field's 120 pixels can show, so the reference need not
        // hold the megabyte to look the same.
        other->setText(megabyte.left(300));
        other->setCursorPosition(0);
        QCOMPARE(edit->grab().toImage(), other->grab().toImage());
        // Undo takes the paste back whole, redo puts it in again.
        edit->setFocus();
        // The first undo takes back the typed X, the second the paste. The one redo below
        // therefore gives the megabyte without the X.
        QTest::keySequence(edit, QKeySequence::Undo);
        QTest::keySequence(edit, QKeySequence::Undo);
        QCOMPARE(edit->text(), QString());
        QTest::keySequence(edit, QKeySequence::Redo);
        QCOMPARE(edit->text(), megabyte);
        // Selecting and copying must work on the whole text, not on the stretch that is laid out.
        QTest::keySequence(edit, QKeySequence::SelectAll);
        QTest::keySequence(edit, QKeySequence::Copy);
        QCOMPARE(QGuiApplication::clipboard()->text(), megabyte);
    }
};

// The class has Q_OBJECT and is defined in a source file, so the code moc generates for it is
// included after it.
QTEST_MAIN(EditTest)
#include "edit_test.moc"
