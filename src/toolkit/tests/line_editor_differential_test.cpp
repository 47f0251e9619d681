// The line editor beside its reference, a plain QLineEdit set up as the edit
// used to be (no length limit, the window's font, the usual frame): both get
// the same keys, clicks, drags, input-method events, context-menu choices and
// focus changes, and after every step both must agree on the text, the
// cursor, the selection, undo and redo, the clipboard, the primary selection
// (where the platform has one), the input method's cursor rectangle, what a
// screen reader reads and the events it is sent (where Qt hands them on: on
// the desktop with the AT-SPI bus on, see on_desktop.py), and the pixels. A table of
// sequences of known trouble and random sequences from a fixed seed; then
// the look of both in every installed style and state.
//
// The deliberate differences, listed in line_editor.h and shown to hold in
// DeliberateDifferences below, are kept out of the other sequences: word
// moves stop at word starts only ("0.25 1"), also where a word of another
// script or a pictograph begins; Ctrl+Backspace and Ctrl+Delete with a
// selection delete only the selection; a double click selects a number such
// as "1.5" whole; a drag after a double click extends by words; the editor
// does not select its text when the focus comes by Tab (the edit above it
// does, as AutoSelect says). So the random texts are of one script, without
// punctuation or pictographs, the word deletions come only without a
// selection and the focus comes back by the mouse.
#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QStyleFactory>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <climits>
#include <functional>
#include <memory>
#include <random>

#include "toolkit/qt/line_editor.h"

using toolkit::qt::LineEditor;

namespace {

// What a screen reader was told about each editor since the last look.
std::map<const QObject*, QStringList>& AccessibleEvents() {
    static std::map<const QObject*, QStringList> events;
    return events;
}

QString Quoted(const QString& text) { return QLatin1Char('\'') + text + QLatin1Char('\''); }

// An update as the platform hands it on: the removal, then the insertion.
void RecordAccessibleEvent(QAccessibleEvent* event) {
    QStringList& to = AccessibleEvents()[event->object()];
    switch (event->type()) {
    case QAccessible::TextCaretMoved:
        to << QStringLiteral("caret %1").arg(static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition());
        break;
    case QAccessible::TextSelectionChanged: {
        auto* selection = static_cast<QAccessibleTextSelectionEvent*>(event);
        to << QStringLiteral("selection %1-%2 caret %3")
                  .arg(selection->selectionStart())
                  .arg(selection->selectionEnd())
                  .arg(selection->cursorPosition());
        break;
    }
    case QAccessible::TextInserted: {
        auto* insert = static_cast<QAccessibleTextInsertEvent*>(event);
        to << QStringLiteral("insert %1 %2").arg(insert->changePosition()).arg(Quoted(insert->textInserted()));
        break;
    }
    case QAccessible::TextRemoved: {
        auto* remove = static_cast<QAccessibleTextRemoveEvent*>(event);
        to << QStringLiteral("remove %1 %2").arg(remove->changePosition()).arg(Quoted(remove->textRemoved()));
        break;
    }
    case QAccessible::TextUpdated: {
        auto* update = static_cast<QAccessibleTextUpdateEvent*>(event);
        if (!update->textRemoved().isEmpty())
            to << QStringLiteral("remove %1 %2").arg(update->changePosition()).arg(Quoted(update->textRemoved()));
        if (!update->textInserted().isEmpty())
            to << QStringLiteral("insert %1 %2").arg(update->changePosition()).arg(Quoted(update->textInserted()));
        break;
    }
    default:
        to << QStringLiteral("event %1").arg(static_cast<int>(event->type()), 0, 16);
        break;
    }
}

// What a reader was told, told alike: adjacent removals as one (QLineEdit
// tells a Backspace over a surrogate pair half by half), without empty
// insertions (QLineEdit tells a paste of nothing over a selection so), and,
// after undo or redo, without the text's change, which QLineEdit leaves out
// and the editor tells on purpose (line_editor.h).
QStringList Told(const QStringList& events, bool history) {
    QStringList told;
    for (const QString& event : events) {
        const QString kind = event.section(QLatin1Char(' '), 0, 0);
        if (kind == "insert" && event.endsWith(QLatin1String(" ''"))) continue;
        if (history && (kind == "insert" || kind == "remove")) continue;
        if (kind == "remove" && !told.isEmpty() && told.last().startsWith(QLatin1String("remove "))) {
            const int at = event.section(QLatin1Char(' '), 1, 1).toInt();
            const QString removed = event.section(QLatin1Char(' '), 2).mid(1).chopped(1);
            const int lastAt = told.last().section(QLatin1Char(' '), 1, 1).toInt();
            const QString lastRemoved = told.last().section(QLatin1Char(' '), 2).mid(1).chopped(1);
            if (at + removed.size() == lastAt) {
                told.last() = QStringLiteral("remove %1 '%2'").arg(at).arg(removed + lastRemoved);
                continue;
            }
        }
        told << event;
    }
    return told;
}

// Everything compared after a step, as lines, so that a difference shows as text.
template <typename Editor>
QStringList Look(Editor* editor, bool history) {
    QStringList look;
    look << "text " + Quoted(editor->text());
    look << QStringLiteral("cursor %1, direction %2").arg(editor->cursorPosition()).arg(editor->layoutDirection());
    look << QStringLiteral("selection %1 %2").arg(editor->selectionStart()).arg(Quoted(editor->selectedText()));
    look << QStringLiteral("undo %1 redo %2").arg(editor->isUndoAvailable()).arg(editor->isRedoAvailable());
    const QRect caret = editor->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    look << QStringLiteral("input method cursor %1,%2 %3x%4").arg(caret.x()).arg(caret.y()).arg(caret.width()).arg(caret.height());
    QClipboard* clipboard = QGuiApplication::clipboard();
    look << "clipboard " + Quoted(clipboard->text(QClipboard::Clipboard));
    if (clipboard->supportsSelection()) look << "primary " + Quoted(clipboard->text(QClipboard::Selection));
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(editor);
    QAccessibleTextInterface* text = accessible->textInterface();
    int start = 0, end = 0;
    if (text->selectionCount() > 0) text->selection(0, &start, &end);
    look << QStringLiteral("reader: value %1, %2 characters, caret %3, %4 selections %5-%6")
                .arg(Quoted(accessible->text(QAccessible::Value)))
                .arg(text->characterCount())
                .arg(text->cursorPosition())
                .arg(text->selectionCount())
                .arg(start)
                .arg(end);
    look << "reader was told: " + Told(AccessibleEvents()[editor], history).join(QStringLiteral("; "));
    AccessibleEvents()[editor].clear();
    return look;
}

// The entries of the open context menu, and a click on the one named `choice`.
QString ChooseInOpenMenu(const QString& choice) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return QStringLiteral("no menu");
    QStringList entries;
    QAction* chosen = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) {
            entries << QStringLiteral("--");
            continue;
        }
        QString label = action->text().section(QLatin1Char('\t'), 0, 0);
        entries << label + (action->isEnabled() ? QString() : QStringLiteral(" (off)")) + " " +
                       action->text().section(QLatin1Char('\t'), 1) + action->shortcut().toString();
        if (label.remove(QLatin1Char('&')) == choice && action->isEnabled()) chosen = action;
    }
    // As a click on an entry does: the menu closes, then the entry acts.
    if (chosen != nullptr) chosen->trigger();
    menu->close();
    return entries.join(QStringLiteral(", "));
}

// One window with the editor under test and a field to take the focus elsewhere.
struct Side {
    std::unique_ptr<QWidget> window;
    QWidget* editor = nullptr;
    QLineEdit* elsewhere = nullptr;
    QString menu;  // the entries of the last context menu

    // A new window and editor for each sequence, so that nothing of the last one goes on.
    template <typename Editor>
    Editor* Make(QPoint at, int width = 41) {
        window = std::make_unique<QWidget>();
        window->setWindowTitle(QStringLiteral("line editor differential"));
        window->resize(120, 100);
        window->move(at);
        auto* made = new Editor(window.get());
        made->setGeometry(31, 27, width, 21);
        editor = made;
        elsewhere = new QLineEdit(window.get());
        elsewhere->setGeometry(31, 71, 42, 21);
        window->show();
        return made;
    }
};

void Activate(Side& side) {
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(side.window.get());
    QT_WARNING_POP
}

void SendMouse(QWidget* widget, QEvent::Type type, int x, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const QPointF at(x, widget->height() / 2);
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

void Click(QWidget* widget, int x, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {}) {
    SendMouse(widget, QEvent::MouseButtonPress, x, button, button, modifiers);
    SendMouse(widget, QEvent::MouseButtonRelease, x, button, Qt::NoButton, modifiers);
}

// Types text key by key, as a keyboard with these letters would.
void Type(QWidget* widget, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, text.mid(i, length), Qt::NoModifier);
        i += length - 1;
    }
}

// One step of a sequence, given as text:
//   =TEXT            types TEXT
//   key:SEQUENCE     presses the keys, e.g. key:Ctrl+Shift+Left
//   click:X, shift-click:X, dclick:X, tclick:X, mclick:X   left, double, triple and middle clicks at x = X
//   drag:X1:X2:N     presses at X1, moves N times to X2, releases there
//   dclick-drag:X1:X2  double-clicks at X1 and drags from there to X2
//   menu:ENTRY       right click in the middle and the context menu's ENTRY (Cut, Copy, Paste, Delete, ...)
//   preedit:TEXT     an input method's composition; commit:TEXT its result
//   leave:tab, leave:mouse   the focus goes to the other field; come:mouse, come:tab  it comes back
//   clipboard:TEXT, primary:TEXT   what another program put there
//   text:TEXT        the program sets the text
void Apply(Side& side, const QString& step) {
    QWidget* editor = side.editor;
    const QString kind = step.section(QLatin1Char(':'), 0, 0);
    const QString argument = step.section(QLatin1Char(':'), 1);
    const int x = argument.section(QLatin1Char(':'), 0, 0).toInt();
    if (step.startsWith(QLatin1Char('='))) Type(editor, step.mid(1));
    else if (kind == "key") QTest::keySequence(editor, QKeySequence::fromString(argument));
    else if (kind == "click") Click(editor, x);
    else if (kind == "shift-click") Click(editor, x, Qt::LeftButton, Qt::ShiftModifier);
    else if (kind == "mclick") Click(editor, x, Qt::MiddleButton);
    else if (kind == "dclick" || kind == "tclick") {
        Click(editor, x);
        SendMouse(editor, QEvent::MouseButtonPress, x, Qt::LeftButton, Qt::LeftButton);
        SendMouse(editor, QEvent::MouseButtonDblClick, x, Qt::LeftButton, Qt::LeftButton);
        SendMouse(editor, QEvent::MouseButtonRelease, x, Qt::LeftButton, Qt::NoButton);
        if (kind == "tclick") Click(editor, x);
    } else if (kind == "dclick-drag") {
        const int to = argument.section(QLatin1Char(':'), 1, 1).toInt();
        Click(editor, x);
        SendMouse(editor, QEvent::MouseButtonPress, x, Qt::LeftButton, Qt::LeftButton);
        SendMouse(editor, QEvent::MouseButtonDblClick, x, Qt::LeftButton, Qt::LeftButton);
        SendMouse(editor, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        SendMouse(editor, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    } else if (kind == "drag") {
        const int to = argument.section(QLatin1Char(':'), 1, 1).toInt();
        const int moves = std::max(1, argument.section(QLatin1Char(':'), 2, 2).toInt());
        SendMouse(editor, QEvent::MouseButtonPress, x, Qt::LeftButton, Qt::LeftButton);
        for (int i = 0; i < moves; ++i) {
            SendMouse(editor, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
            editor->grab();  // painted between moves, as the event loop does
        }
        SendMouse(editor, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    } else if (kind == "menu") {
        bool done = false;
        QTimer::singleShot(0, editor, [&] {
            side.menu = ChooseInOpenMenu(argument);
            done = true;
        });
        const QPoint middle = editor->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Keyboard, middle, editor->mapToGlobal(middle));
        QApplication::sendEvent(editor, &event);
        while (!done) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents();
        // QLineEdit's menu deletes itself once closed; gone before the next step.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The offscreen platform leaves no window active when a popup closes; a window manager gives it back.
        Activate(side);
    } else if (kind == "preedit" || kind == "commit") {
        QList<QInputMethodEvent::Attribute> attributes;
        if (kind == "preedit") attributes << QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, int(argument.size()), 1, {});
        QInputMethodEvent event(kind == "preedit" ? argument : QString(), attributes);
        if (kind == "commit") event.setCommitString(argument);
        QApplication::sendEvent(editor, &event);
    } else if (kind == "leave") {
        if (argument == "tab") side.elsewhere->setFocus(Qt::TabFocusReason);
        else {
            side.elsewhere->setFocus(Qt::MouseFocusReason);
        }
    } else if (kind == "come") editor->setFocus(argument == "tab" ? Qt::TabFocusReason : Qt::MouseFocusReason);
    else if (kind == "clipboard") QGuiApplication::clipboard()->setText(argument, QClipboard::Clipboard);
    else if (kind == "primary") {
        if (QGuiApplication::clipboard()->supportsSelection()) QGuiApplication::clipboard()->setText(argument, QClipboard::Selection);
    } else if (kind == "text") {
        if (auto* line = qobject_cast<QLineEdit*>(editor)) line->setText(argument);
        else static_cast<LineEditor*>(editor)->setText(argument);
    } else qFatal("unknown step %s", qPrintable(step));
}

QImage Picture(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

}  // namespace

class LineEditorDifferentialTest : public QObject {
    Q_OBJECT

    int compared = 0;  // steps compared, over all sequences

    // What a side showed after each step of a sequence.
    struct Played {
        QStringList steps;
        std::vector<QStringList> looks;
        std::vector<QImage> pictures;
    };

    // Plays a sequence on one side, in a window of its own that stays active,
    // from empty clipboards; `next` gives each step, from what the editor
    // shows so far (the random sequences), or an empty text at the end. Each
    // side plays the whole sequence on its own: switching the active window
    // between the two after every step made QLineEdit lose its selection
    // after its context menu, which no user does.
    template <typename Editor>
    Played Play(const QString& initial, const std::function<QString(int, Editor*)>& next, int width = 41) {
        Side side;
        Editor* editor = side.Make<Editor>({0, 0}, width);
        if constexpr (std::is_same_v<Editor, QLineEdit>) editor->setMaxLength(INT_MAX);
        Activate(side);
        editor->setFocus(Qt::MouseFocusReason);
        editor->setText(initial);
        QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
        if (QGuiApplication::clipboard()->supportsSelection()) QGuiApplication::clipboard()->clear(QClipboard::Selection);
        // Painted once, as a shown field is before anyone clicks it: QLineEdit scrolls as it paints.
        Picture(editor);
        AccessibleEvents().clear();
        Played played;
        for (int i = 0;; ++i) {
            const QString step = next(i, editor);
            if (step.isEmpty()) break;
            Apply(side, step);
            // Painted first: QLineEdit scrolls its text as it paints.
            played.pictures.push_back(Picture(editor));
            static const QStringList kHistory = {"key:Ctrl+Z", "key:Ctrl+Y", "key:Ctrl+Shift+Z", "menu:Undo", "menu:Redo"};
            QStringList look = Look(editor, kHistory.contains(step));
            if (!side.menu.isEmpty()) look << "menu " + std::exchange(side.menu, {});
            played.looks.push_back(look);
            played.steps << step;
        }
        side.window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AccessibleEvents().clear();
        return played;
    }

    // The first step after which the two differ, as text, or nothing.
    // `geometry` false leaves out the pixels and lets the caret be a pixel
    // off, for a line longer than is laid out whole (line_editor.h).
    QString Compare(const Played& reference, const Played& ours, bool geometry = true) {
        for (size_t step = 0; step < reference.looks.size(); ++step) {
            ++compared;
            QStringList differences;
            const QStringList& a = reference.looks[step];
            const QStringList& b = ours.looks.at(step);
            // Where a line is not laid out whole the caret may stand a pixel off.
            auto caretX = [](const QString& line) { return line.section(QLatin1Char(' '), 3, 3).section(QLatin1Char(','), 0, 0).toInt(); };
            for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
                if (a.value(i) != b.value(i) &&
                    (geometry || !a.value(i).startsWith(QLatin1String("input method")) || std::abs(caretX(a.value(i)) - caretX(b.value(i))) > 1))
                    differences << "  QLineEdit: " + a.value(i) + "\n  ours:      " + b.value(i);
            if (geometry && reference.pictures[step] != ours.pictures[step]) {
                differences << "  the pixels differ";
                reference.pictures[step].save(QStringLiteral("differential-reference.png"));
                ours.pictures[step].save(QStringLiteral("differential-ours.png"));
            }
            if (!differences.isEmpty())
                return "after " + reference.steps.mid(0, static_cast<qsizetype>(step) + 1).join(QLatin1String(", ")) + ":\n" +
                       differences.join(QLatin1Char('\n'));
        }
        return {};
    }

    void Run(const QString& initial, const QStringList& steps) {
        const Played reference = Play<QLineEdit>(initial, [&](int i, QLineEdit*) { return steps.value(i); });
        const Played ours = Play<LineEditor>(initial, [&](int i, LineEditor*) { return steps.value(i); });
        const QString difference = Compare(reference, ours, initial.size() <= 512);
        if (!difference.isEmpty()) QFAIL(qPrintable("on " + Quoted(initial.left(80)) + " " + difference));
    }

private Q_SLOTS:
    void initTestCase() {
        QAccessible::installUpdateHandler(RecordAccessibleEvent);
        // Qt hands on a reader's events only while a platform reader is there:
        // on the desktop, once it has found the AT-SPI bus switched on.
        if (QGuiApplication::platformName() != QLatin1String("offscreen")) QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 20000);
    }

    void cleanupTestCase() {
        qInfo("%d steps compared", compared);
        QAccessible::installUpdateHandler(nullptr);
    }

    // The context menu's entries, their state too, and what each does.
    void ContextMenu() {
        Run("abc def", {"key:Ctrl+Shift+Left", "menu:Copy", "key:Home", "menu:Paste", "key:Shift+Right",
                        "menu:Delete", "menu:Undo", "menu:Redo", "clipboard:xy", "key:Shift+Left", "menu:Paste",
                        "key:Left", "menu:Select All", "menu:Select All", "menu:Undo", "key:Ctrl+Z", "menu:Redo",
                        "key:End", "key:Ctrl+Shift+Left", "menu:Cut"});
    }

    void Sequences_data() {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("typing and moving") << "" << QStringList{"=ab cd", "key:Left", "key:Left", "=X", "key:Home", "key:End"};
        QTest::newRow("selection by keys") << "abc def" << QStringList{"key:Shift+Left", "key:Ctrl+Shift+Left", "key:Shift+Home", "key:Right", "key:Shift+End"};
        QTest::newRow("triple click selects all") << "abc def" << QStringList{"tclick:10", "=x"};
        QTest::newRow("double click selects a word") << "abc def" << QStringList{"dclick:8", "key:Shift+Right"};
        QTest::newRow("typing over a selection is one undo step") << "" << QStringList{"=abc", "key:Ctrl+A", "=hello", "key:Ctrl+Z", "key:Ctrl+Shift+Z", "key:Ctrl+Z"};
        QTest::newRow("a word deleted then retyped") << "" << QStringList{"=abc def", "dclick:30", "key:Delete", "=xyz", "key:Ctrl+Z", "key:Ctrl+Z", "key:Ctrl+Y"};
        QTest::newRow("an arrow that moves nothing") << "" << QStringList{"=ab", "key:Right", "=cd", "key:Ctrl+Z"};
        QTest::newRow("backspaces and deletes in runs") << "" << QStringList{"=abcdef", "key:Backspace", "key:Backspace", "key:Home", "key:Delete", "key:Delete", "key:Ctrl+Z", "key:Ctrl+Z", "key:Ctrl+Z"};
        QTest::newRow("scrolled text shows a sliver") << "" << QStringList{"=abcdef", "key:Home", "key:End", "=ghijklmnop", "key:Left", "key:Home"};
        QTest::newRow("the focus leaves by tab") << "abc def" << QStringList{"key:Shift+Left", "leave:tab", "come:mouse"};
        QTest::newRow("the focus leaves by a click") << "abc def" << QStringList{"key:Ctrl+A", "leave:mouse", "come:mouse"};
        QTest::newRow("Hebrew") << "" << QStringList{"=שלום", "key:Left", "key:Right", "key:Home", "key:Shift+Right"};
        QTest::newRow("Arabic") << "" << QStringList{"=سلام عليكم", "key:Left", "key:Ctrl+Left", "key:End"};
        QTest::newRow("mixed directions") << "" << QStringList{"=שלום עולם abc", "key:Left", "key:Left", "key:Home", "key:Right", "key:Right", "key:Right", "key:Right", "key:Right", "key:Right"};
        QTest::newRow("undo and redo tell the reader") << "" << QStringList{"=ab", "key:Backspace", "key:Ctrl+Z", "key:Ctrl+Shift+Z"};
        QTest::newRow("Ctrl+K and Ctrl+U") << "abc def" << QStringList{"key:Home", "key:Right", "key:Ctrl+K", "key:End", "=xy", "key:Ctrl+U", "key:Ctrl+Z"};
        QTest::newRow("dragging past the left edge") << "abcdefghijklmnop" << QStringList{"drag:20:-30:3", "key:End", "drag:20:80:3"};
        QTest::newRow("preedit over a selection") << "abc" << QStringList{"key:Shift+Left", "preedit:ka", "commit:か"};
        QTest::newRow("preedit then typing") << "ab" << QStringList{"key:Left", "preedit:ni", "preedit:", "=c"};
        QTest::newRow("middle click pastes the primary selection") << "abc" << QStringList{"primary:XY", "mclick:5", "key:Shift+Left", "mclick:30"};
        QTest::newRow("the cursor moves with the mouse") << "abc def ghi" << QStringList{"click:5", "shift-click:30", "click:36", "drag:5:25:1"};
        QTest::newRow("Cyrillic and a surrogate pair") << "" << QStringList{"=Да 1😀 e\u0301", "key:Left", "key:Left", "key:Backspace", "key:Ctrl+Left", "key:Delete"};
        QTest::newRow("paste of several lines") << "" << QStringList{"clipboard:one\ntwo", "key:Ctrl+V", "key:Ctrl+Z"};
        QTest::newRow("the scroll settles at the next paint") << "" << QStringList{"=aД0аxé1 ", "drag:0:19:3", "key:Shift+Ins", "key:Down"};
        QTest::newRow("a line longer than is laid out whole") << QString(70, '7') + QStringLiteral(" abc Да ").repeated(80)
            << QStringList{"key:End", "key:Left", "=x", "key:Home", "key:Right", "key:Ctrl+Right", "key:Shift+End", "key:Left", "drag:20:60:3", "drag:20:-20:3"};
        QTest::newRow("a composition at the start of Hebrew") << "" << QStringList{"=לשלוששל1ל", "drag:33:43:4", "preedit:k", "commit:k"};
        QTest::newRow("the program sets the text") << "abc" << QStringList{"key:Left", "text:xyz", "key:Ctrl+Z"};
    }

    void Sequences() {
        QFETCH(QString, initial);
        QFETCH(QStringList, steps);
        Run(initial, steps);
    }

    // Random sequences of keys, clicks, drags, menus, input methods and focus
    // changes, from a fixed seed, on texts without the deliberate differences.
    void RandomSequences_data() {
        QTest::addColumn<QStringList>("letters");
        QTest::addColumn<int>("share");  // of the sequences, in percent
        QTest::addColumn<int>("width");  // of the field: Edit1's, or one that seldom scrolls
        QTest::newRow("Latin and Cyrillic") << QStringList{"a", "b", "x", "1", "0", " ", "Д", "а", "ж", "e\u0301"} << 70 << 41;
        QTest::newRow("Hebrew among Latin and digits") << QStringList{"ש", "ל", "ו", "ם", " ", "1", "2", "a", "b"} << 20 << 41;
        QTest::newRow("a wide field") << QStringList{"a", "b", "x", "1", " ", "Д", "ש", "ל"} << 10 << 160;
    }

    void RandomSequences() {
        QFETCH(QStringList, letters);
        QFETCH(int, share);
        QFETCH(int, width);
        std::mt19937 random(20261221);
        const QStringList keys = {"Left", "Right", "Shift+Left", "Shift+Right", "Ctrl+Left", "Ctrl+Right",
                                  "Ctrl+Shift+Left", "Ctrl+Shift+Right", "Home", "End", "Shift+Home", "Shift+End",
                                  "Backspace", "Delete", "Ctrl+A", "Ctrl+C", "Ctrl+X", "Ctrl+V", "Ctrl+Z",
                                  "Ctrl+Shift+Z", "Ctrl+Y", "Shift+Ins", "Ctrl+Ins", "Shift+Del", "Ctrl+K", "Ctrl+U",
                                  "Up", "Down", "Return", "Escape"};
        const QStringList wordDeletions = {"Ctrl+Backspace", "Ctrl+Del"};
        const QStringList menu = {"Cut", "Copy", "Paste", "Delete", "Undo", "Redo", "Select All"};
        auto pick = [&](const QStringList& from) { return from.at(std::uniform_int_distribution<int>(0, int(from.size()) - 1)(random)); };
        auto x = [&] { return std::uniform_int_distribution<int>(-10, width + 14)(random); };
        // Offscreen many; on the desktop, where each window is mapped by a window
        // manager, enough for the primary selection, the real focus and the
        // reader's events.
        const int sequences = (QGuiApplication::clipboard()->supportsSelection() ? 300 : 2000) * share / 100, steps = 12;
        for (int s = 0; s < sequences; ++s) {
            bool away = false, composing = false;
            const Played reference = Play<QLineEdit>({}, [&](int i, QLineEdit* line) {
                if (i == steps) return QString();
                QString step;
                const int kind = std::uniform_int_distribution<int>(0, 99)(random);
                if (kind < 35) {
                    const int count = std::uniform_int_distribution<int>(1, 4)(random);
                    step = QStringLiteral("=");
                    for (int c = 0; c < count; ++c) step += pick(letters);
                } else if (kind < 70) step = "key:" + pick(keys);
                else if (kind < 73) step = "key:" + (line->hasSelectedText() ? pick(keys) : pick(wordDeletions));
                else if (kind < 78) step = QStringLiteral("click:%1").arg(x());
                else if (kind < 80) step = QStringLiteral("shift-click:%1").arg(x());
                else if (kind < 83) step = QStringLiteral("dclick:%1").arg(x());
                else if (kind < 84) step = QStringLiteral("tclick:%1").arg(x());
                else if (kind < 88) step = QStringLiteral("drag:%1:%2:%3").arg(x()).arg(x()).arg(std::uniform_int_distribution<int>(1, 4)(random));
                else if (kind < 89) step = QStringLiteral("mclick:%1").arg(x());
                else if (kind < 90) step = "menu:" + pick(menu);
                else if (kind < 93) step = "preedit:" + pick({"k", "ka", "", "ni"});
                else if (kind < 95) step = "commit:" + pick({"ж", "x", "1"});
                else if (kind < 97) step = "leave:" + pick({"tab", "mouse"});
                else step = "clipboard:" + pick({"p", "pq r", "Да"});
                // Away, the editor gets nothing until the focus comes back; while a
                // composition is open, the input method takes the keys and the clicks.
                if (away) step = QStringLiteral("come:mouse");
                else if (composing && !step.startsWith(QLatin1String("preedit")))
                    step = "commit:" + pick({"ж", "x", "1"});
                away = step.startsWith(QLatin1String("leave"));
                composing = step.startsWith(QLatin1String("preedit:")) && step.size() > 8;
                return step;
            }, width);
            const Played ours = Play<LineEditor>({}, [&](int i, LineEditor*) { return reference.steps.value(i); }, width);
            const QString difference = Compare(reference, ours);
            if (!difference.isEmpty()) QFAIL(qPrintable(QStringLiteral("random sequence %1 ").arg(s) + difference));
        }
    }

    // The deliberate differences, so that the list in line_editor.h stays
    // true: what each shows after the steps, its cursor and selection.
    void DeliberateDifferences_data() {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("reference");
        QTest::addColumn<QString>("ours");
        QTest::newRow("word moves stop at word starts only") << "0.25 1" << QStringList{"key:Ctrl+Left", "key:Ctrl+Left"} << "text '0.25 1', cursor 2, selection -1 ''" << "text '0.25 1', cursor 0, selection -1 ''";
        QTest::newRow("a word of another script") << "に1" << QStringList{"key:Ctrl+Left"} << "text 'に1', cursor 0, selection -1 ''" << "text 'に1', cursor 1, selection -1 ''";
        QTest::newRow("Ctrl+Backspace with a selection") << "abc def" << QStringList{"key:Shift+Left", "key:Ctrl+Backspace"} << "text 'abc ', cursor 4, selection -1 ''" << "text 'abc de', cursor 6, selection -1 ''";
        QTest::newRow("a double click on a number") << "1.5" << QStringList{"dclick:8"} << "text '1.5', cursor 2, selection 1 '.'" << "text '1.5', cursor 3, selection 0 '1.5'";
        QTest::newRow("a drag after a double click") << "abc def" << QStringList{"key:Home", "dclick-drag:5:30"} << "text 'abc def', cursor 4, selection 0 'abc '" << "text 'abc def', cursor 7, selection 0 'abc def'";
        QTest::newRow("the focus by Tab") << "abc" << QStringList{"leave:mouse", "come:tab"} << "text 'abc', cursor 3, selection 0 'abc'" << "text 'abc', cursor 3, selection -1 ''";
    }

    void DeliberateDifferences() {
        QFETCH(QString, initial);
        QFETCH(QStringList, steps);
        QFETCH(QString, reference);
        QFETCH(QString, ours);
        auto shown = [&](const Played& played) {
            const QStringList& look = played.looks.back();
            return look.at(0) + ", " + look.at(1).section(QLatin1Char(','), 0, 0) + ", " + look.at(2);
        };
        QCOMPARE(shown(Play<QLineEdit>(initial, [&](int i, QLineEdit*) { return steps.value(i); })), reference);
        QCOMPARE(shown(Play<LineEditor>(initial, [&](int i, LineEditor*) { return steps.value(i); })), ours);
    }

    // Both in every installed style, in every state, pixel for pixel; and the
    // caret's blink, as the set of pictures each shows over a few blinks.
    void LooksTheSameInEveryStyle_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("state");
        for (const QString& style : QStyleFactory::keys())
            for (const char* state : {"empty", "focused", "text", "selected", "scrolled", "right to left", "disabled", "blinking"})
                QTest::newRow(qPrintable(style + ", " + state)) << style << QString::fromLatin1(state);
    }

    void LooksTheSameInEveryStyle() {
        QFETCH(QString, style);
        QFETCH(QString, state);
        QApplication::setStyle(style);
        const int flashTime = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(120);
        auto look = [&](auto* editor, Side& side) {
            using Editor = std::remove_pointer_t<decltype(editor)>;
            if constexpr (std::is_same_v<Editor, QLineEdit>) editor->setMaxLength(INT_MAX);
            editor->resize(41, QLineEdit().sizeHint().height());
            Activate(side);
            if (state == "disabled" || state == "empty") side.elsewhere->setFocus();
            else editor->setFocus(Qt::MouseFocusReason);
            if (state == "text" || state == "disabled") editor->setText(QStringLiteral("1e3 Да"));
            if (state == "text") editor->setCursorPosition(2);
            if (state == "selected") {
                editor->setText(QStringLiteral("abc def"));
                editor->setSelection(1, 4);
            }
            if (state == "scrolled") editor->setText(QStringLiteral("0.000000000000001"));
            if (state == "right to left") editor->setText(QStringLiteral("שלום עולם"));
            if (state == "disabled") editor->setEnabled(false);
            std::vector<QImage> pictures{Picture(editor)};
            if (state == "blinking") {
                // Over two and a half periods, each distinct picture once.
                QElapsedTimer clock;
                clock.start();
                while (clock.elapsed() < 300) {
                    QTest::qWait(10);
                    const QImage now = Picture(editor);
                    if (std::find(pictures.begin(), pictures.end(), now) == pictures.end()) pictures.push_back(now);
                }
            }
            return std::pair(pictures, editor->sizeHint());
        };
        Side reference, ours;
        const auto [expected, expectedHint] = look(reference.Make<QLineEdit>({0, 0}), reference);
        reference.window.reset();
        const auto [actual, actualHint] = look(ours.Make<LineEditor>({0, 0}), ours);
        QApplication::setCursorFlashTime(flashTime);
        QCOMPARE(actualHint, expectedHint);
        if (state == "blinking") QVERIFY2(expected.size() == 2, "QLineEdit's caret shows and hides");
        QCOMPARE(actual.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            if (actual[i] != expected[i]) {
                expected[i].save(QStringLiteral("style-reference.png"));
                actual[i].save(QStringLiteral("style-ours.png"));
            }
            QVERIFY2(actual[i] == expected[i], qPrintable(QStringLiteral("picture %1 differs").arg(i)));
        }
    }
};

QTEST_MAIN(LineEditorDifferentialTest)
#include "line_editor_differential_test.moc"
