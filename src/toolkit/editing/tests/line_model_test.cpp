// The editing model on its own: undo steps and what they put back, the
// selection's edges, moves and deletions over clusters of several UTF-16
// code units, right-to-left text, and what a screen reader is told, in order.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "fake_unicode_facts.h"
#include "toolkit/editing/line_model.h"

namespace toolkit::editing {

// Notes as readable text in a failure's message.
void PrintTo(const ReaderNote& note, std::ostream* out) {
    auto text = [](const std::u16string& s) {
        std::string printed = "'";
        for (char16_t c : s) printed += c < 0x80 ? std::string(1, static_cast<char>(c)) : "\\u" + std::to_string(c);
        return printed + "'";
    };
    // Indexed by the value of ReaderNote::Kind, so the names must stay in the order of that enum,
    // and a new kind needs a name here too.
    static const char* const kKinds[] = {"caret", "selection", "removed", "inserted", "replaced"};
    *out << kKinds[static_cast<int>(note.kind)] << " at " << note.position;
    if (note.kind == ReaderNote::Kind::Selection) *out << "-" << note.end << " caret " << note.caret;
    if (!note.removed.empty()) *out << " removed " << text(note.removed);
    if (!note.inserted.empty()) *out << " inserted " << text(note.inserted);
}

namespace {

using Notes = std::vector<ReaderNote>;
using N = ReaderNote;

// The pair is 0xD83D 0xDE00, which the fake facts class as High and Low. A cluster goes on over a
// Low unit, so no move stops between the two.
const std::u16string kFace = u"\U0001F600";  // two code units
// One cluster but two code points, which is what makes Backspace and Delete take different
// amounts.
const std::u16string kAccented = u"e\u0301";  // a letter and a combining mark
// Nine code units: the words start at 0 and 5, the blank is at 4 and the text ends at 9. The
// right-to-left tests rely on these positions.
const std::u16string kHebrew = u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD";  // two words of four letters

// Keeps the notes in the order they are told, so that a test can compare the whole sequence and
// not just its members.
class Recorder final : public LineModelListener {
public:
    bool listening = true;
    Notes notes;
    int changes = 0;

    bool ReaderListens() const override { return listening; }
    void Tell(const ReaderNote& note) override { notes.push_back(note); }
    void Changed() override { ++changes; }
    // Leaves the list empty, so a test calls this after its setup to drop the notes made there and
    // then compares just those of the step it is about.
    Notes Take() { return std::exchange(notes, {}); }
};

// The model starts empty for each test, with a reader listening.
class LineModelTest : public ::testing::Test {
protected:
    // Makes a separate call for each code unit, as keystrokes would, so that the model has to join
    // the edits into a step itself.
    void TypeEach(std::u16string_view text) {
        for (char16_t c : text) model.Type(std::u16string(1, c));
    }
    // The texts after each undo until there is nothing left to undo.
    std::vector<std::u16string> UndoAll() {
        // Ends because Undo takes one step off the history each time. The number of texts is
        // therefore the number of steps.
        std::vector<std::u16string> texts;
        while (model.CanUndo()) {
            model.Undo();
            texts.push_back(model.Text());
        }
        return texts;
    }

    // The model keeps references to the facts and the recorder, so both must be declared before
    // it: members are built in this order and destroyed in reverse.
    testing::FakeUnicodeFacts facts;
    Recorder recorder;
    LineModel model{facts, recorder};
};

// ------------------------------------------------------------- undo steps

struct StepCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // and underscores, as GoogleTest requires.
    const char* name;
    std::function<void(LineModel&)> edit;
    std::u16string text;                // after the edits
    // The latest step comes first. Each case begins with an empty model, so the last entry is the
    // empty text.
    std::vector<std::u16string> undone;  // after each undo
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// StepCase. Without it a failure would show the bytes of the struct.
void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

class UndoSteps : public LineModelTest, public ::testing::WithParamInterface<StepCase> {};

// A free function, because the edits in the table receive just the model and have no fixture to
// call.
void Typed(LineModel& model, std::u16string_view text) {
    for (char16_t c : text) model.Type(std::u16string(1, c));
}

TEST_P(UndoSteps, GroupEditsAsTheyWereMade) {
    GetParam().edit(model);
    EXPECT_EQ(model.Text(), GetParam().text);
    EXPECT_EQ(UndoAll(), GetParam().undone);
}

INSTANTIATE_TEST_SUITE_P(
    Grouping, UndoSteps,
    ::testing::Values(
        StepCase{"typing_runs_together", [](LineModel& m) { Typed(m, u"abc"); }, u"abc", {u""}},
        StepCase{"a_move_ends_the_step",
                 [](LineModel& m) {
                     Typed(m, u"ab");
                     // The cursor goes from 2 to 1, which sets separate_, so the x opens a second
                     // step though it is typing like the one before.
                     m.MoveCursor(1, false);
                     Typed(m, u"x");
                 },
                 u"axb", {u"ab", u""}},
        StepCase{"a_move_to_where_the_cursor_is_ends_nothing",
                 [](LineModel& m) {
                     Typed(m, u"ab");
                     // Anchor and cursor are both at 2 already, so SetSelectionAndCursor returns
                     // before it sets separate_, and the c joins the step of "ab".
                     m.MoveCursor(2, false);
                     Typed(m, u"c");
                 },
                 u"abc", {u""}},
        StepCase{"another_kind_of_edit_starts_a_step",
                 [](LineModel& m) {
                     Typed(m, u"abc");
                     m.Backspace();
                     // The first Backspace removed "c" at 2. This one removes 1 to 2, which ends
                     // where that edit begins, so the two merge into one edit with "bc" removed at
                     // 1, and a single undo brings both back.
                     m.Backspace();
                     Typed(m, u"d");
                 },
                 u"ad", {u"a", u"abc", u""}},
        StepCase{"deletes_forward_run_together",
                 [](LineModel& m) {
                     Typed(m, u"abcd");
                     m.MoveCursor(0, false);
                     m.Delete();
                     // The cursor stays at 0, so the second removal begins where the first did and
                     // is appended to it: "a" becomes "ab".
                     m.Delete();
                 },
                 u"cd", {u"abcd", u""}},
        StepCase{"typing_over_a_selection_is_one_step_with_its_removal",
                 [](LineModel& m) {
                     Typed(m, u"abc");
                     m.SelectAll();
                     // Removing the selection opens a step of kind Selection, which typing may
                     // continue. The x and then the y extend the same edit, ending as "abc"
                     // removed at 0 and two code units inserted.
                     Typed(m, u"xy");
                 },
                 u"xy", {u"abc", u""}},
        StepCase{"a_paste_is_a_step_of_its_own",
                 [](LineModel& m) {
                     Typed(m, u"a");
                     // Insert sets separate_ before and after its edit: the first keeps "bc" out
                     // of the step of "a", the second keeps the d out of the step of "bc".
                     m.Insert(u"bc");
                     Typed(m, u"d");
                 },
                 u"abcd", {u"abc", u"a", u""}},
        // The word is selected and removed: what is typed next goes with it, as over a selection.
        StepCase{"typing_after_a_word_deletion_joins_its_step",
                 [](LineModel& m) {
                     Typed(m, u"ab cd");
                     m.DeleteWordBackward();
                     Typed(m, u"x");
                 },
                 u"ab x", {u"ab cd", u""}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(LineModelTest, UndoPutsBackTheSelectionFromBeforeTheStep) {
    TypeEach(u"abc");
    // Anchor 1 and cursor 2. The removal of "b" opens the step and records these two, which is
    // what Undo restores below.
    model.SetSelection(1, 1);
    model.Type(u"x");
    ASSERT_EQ(model.Text(), u"axc");
    model.Undo();
    EXPECT_EQ(model.Text(), u"abc");
    EXPECT_EQ(model.Anchor(), 1);
    EXPECT_EQ(model.Cursor(), 2);
    model.Redo();  // the last step: the cursor from after it
    EXPECT_EQ(model.Text(), u"axc");
    EXPECT_FALSE(model.HasSelection());
    EXPECT_EQ(model.Cursor(), 2);
}

TEST_F(LineModelTest, RedoPutsTheCursorWhereTheNextStepBegan) {
    TypeEach(u"ab");
    model.MoveCursor(0, false);
    model.Type(u"x");
    model.Undo();
    model.Undo();
    ASSERT_EQ(model.Text(), u"");
    // The step of "ab" ended with the cursor at 2, but another step is still to be redone and that
    // one began at 0, so the cursor goes there.
    model.Redo();
    EXPECT_EQ(model.Text(), u"ab");
    EXPECT_EQ(model.Cursor(), 0);
    model.Redo();
    EXPECT_EQ(model.Text(), u"xab");
    EXPECT_EQ(model.Cursor(), 1);
    EXPECT_FALSE(model.CanRedo());
}

TEST_F(LineModelTest, ANewEditForgetsRedoAndNewTextForgetsAll) {
    TypeEach(u"ab");
    model.Undo();
    ASSERT_TRUE(model.CanRedo());
    model.Type(u"c");
    EXPECT_FALSE(model.CanRedo());
    model.SetText(u"xyz");
    EXPECT_FALSE(model.CanUndo());
    EXPECT_EQ(model.Cursor(), 3);
    model.Undo();  // nothing to undo: nothing changes
    EXPECT_EQ(model.Text(), u"xyz");
}

// ------------------------------------------------------------- the selection

TEST_F(LineModelTest, SetSelectionClampsToTheText) {
    model.SetText(u"abc");
    struct Case {
        int start, length, anchor, cursor, selectionStart, selectionEnd;
    };
    // The start is clamped before the length is added, so {-3, 2} gives 0 to 2. A negative length
    // selects backwards: {2, -5} puts the anchor at 2 and the cursor at 0. The sum is made in 64
    // bits, so 1 + INT_MAX does not overflow and is clamped to 3.
    const Case cases[] = {
        {1, 100, 1, 3, 1, 3},      {2, -5, 2, 0, 0, 2},   {-3, 2, 0, 2, 0, 2},
        {1, INT_MAX, 1, 3, 1, 3},  {5, 0, 3, 3, -1, -1},  {INT_MIN, INT_MIN, 0, 0, -1, -1},
    };
    for (const Case& c : cases) {
        model.SetSelection(c.start, c.length);
        EXPECT_EQ(model.Anchor(), c.anchor) << c.start << "," << c.length;
        EXPECT_EQ(model.Cursor(), c.cursor) << c.start << "," << c.length;
        EXPECT_EQ(model.SelectionStart(), c.selectionStart) << c.start << "," << c.length;
        EXPECT_EQ(model.SelectionEnd(), c.selectionEnd) << c.start << "," << c.length;
    }
}

TEST_F(LineModelTest, ArrowsWithASelectionEndItAtItsEdgeOrMoveFromTheCursor) {
    model.SetText(u"abcd");
    struct Case {
        int anchor, cursor;
        bool right, toEdge;
        int expected;
    };
    const Case cases[] = {
        {1, 3, false, true, 1}, {1, 3, false, false, 2}, {1, 3, true, true, 3}, {1, 3, true, false, 4},
        // Selected backwards: the edges are still the text's start and end of it.
        {3, 1, true, true, 3},  {3, 1, false, true, 1},  {3, 1, false, false, 0}, {3, 1, true, false, 2},
    };
    for (const Case& c : cases) {
        // Anchor and cursor are set directly, so that the same range can be tried in both
        // directions.
        model.SetSelectionAndCursor(c.anchor, c.cursor);
        if (c.right) model.CharacterRight(false, c.toEdge);
        else model.CharacterLeft(false, c.toEdge);
        EXPECT_FALSE(model.HasSelection());
        EXPECT_EQ(model.Cursor(), c.expected) << c.anchor << ">" << c.cursor << (c.right ? " right" : " left");
    }
    // Selecting moves the cursor on from the anchor, whatever the key scheme.
    model.SetSelectionAndCursor(1, 3);
    model.CharacterRight(true, true);
    EXPECT_EQ(model.Anchor(), 1);
    EXPECT_EQ(model.Cursor(), 4);
}

TEST_F(LineModelTest, ADoubleClickSelectsTheWordAndADragGrowsByWords) {
    model.SetText(u"ab  cd ef");
    // The next word starts at 4. The end moves back over the blanks at 3 and 2 and stops at 2,
    // after the b.
    model.SelectWordAt(1);
    EXPECT_EQ(model.SelectedText(), u"ab");  // without the blanks after it
    model.ExtendSelectionTo(5);
    EXPECT_EQ(model.SelectedText(), u"ab  cd");
    model.SelectWordAt(8);
    // The word is 7 to 9. The anchor changes from its start to its end, 9, so that the word stays
    // selected when the drag goes back past it.
    model.ExtendSelectionTo(1);  // back before the word: from its end to the start of the word reached
    EXPECT_EQ(model.Anchor(), 9);
    EXPECT_EQ(model.Cursor(), 0);
    // This clears the remembered word but leaves the selection, so the anchor is still 9 for the
    // drag that follows.
    model.ForgetSelectedWord();
    model.ExtendSelectionTo(5);  // a plain drag: by characters from the anchor
    EXPECT_EQ(model.Anchor(), 9);
    EXPECT_EQ(model.Cursor(), 5);
}

// ------------------------------------------------------------- clusters and code units

TEST_F(LineModelTest, PositionsCountUtf16CodeUnitsAndMovesKeepClustersWhole) {
    model.SetText(u"a" + kFace + u"b");
    EXPECT_EQ(model.Size(), 4);
    model.MoveCursor(0, false);
    model.CharacterRight(false, true);
    EXPECT_EQ(model.Cursor(), 1);
    model.CharacterRight(true, true);
    EXPECT_EQ(model.SelectedText(), kFace);
    model.CharacterLeft(false, false);  // from the cursor, after the pair: back over it whole
    EXPECT_EQ(model.Cursor(), 1);
    model.Delete();
    EXPECT_EQ(model.Text(), u"ab");
}

TEST_F(LineModelTest, BackspaceTakesACodePointAndDeleteACluster) {
    model.SetText(kFace + kAccented);
    model.Backspace();  // the mark only, so that the letter can have another
    EXPECT_EQ(model.Text(), kFace + u"e");
    model.Backspace();
    model.Backspace();  // the whole pair, told as one removal
    EXPECT_EQ(model.Text(), u"");
    model.SetText(kAccented + u"x");
    model.MoveCursor(0, false);
    recorder.Take();
    model.Delete();  // the letter with its mark
    EXPECT_EQ(model.Text(), u"x");
    // There is no caret note, because deleting forward leaves the cursor at 0. The Backspace below
    // moves it from 3 to 1, so there the caret is told.
    EXPECT_EQ(recorder.Take(), (Notes{N::Removed(0, kAccented)}));
    model.SetText(u"a" + kFace);
    recorder.Take();
    model.Backspace();
    EXPECT_EQ(recorder.Take(), (Notes{N::Removed(1, kFace), N::Caret(1)}));
}

TEST_F(LineModelTest, ABackspaceAtTheStartAndADeleteAtTheEndChangeNothing) {
    model.SetText(u"ab");
    // The next character from the end is the end itself, so the length is 0 and Replace returns
    // before it opens a step. That is why CanUndo stays false below.
    model.Delete();
    model.MoveCursor(0, false);
    recorder.Take();
    model.Backspace();
    EXPECT_EQ(model.Text(), u"ab");
    EXPECT_FALSE(model.CanUndo());
    EXPECT_TRUE(recorder.notes.empty());
}

// ------------------------------------------------------------- right to left

TEST_F(LineModelTest, ArrowsAndWordMovesGoInReadingOrderInRightToLeftText) {
    model.SetText(kHebrew);
    ASSERT_EQ(model.RightToLeft(), std::optional<bool>(true));
    // The cursor is at 9 after SetText. Right uses PreviousCharacter in this text and so arrives
    // at 8.
    model.CharacterRight(false, true);  // from the end, towards the start
    EXPECT_EQ(model.Cursor(), 8);
    model.MoveCursor(0, false);
    model.CharacterLeft(false, true);
    EXPECT_EQ(model.Cursor(), 1);
    model.MoveCursor(0, false);
    model.WordLeft(false);
    EXPECT_EQ(model.Cursor(), 5);
    model.WordRight(false);
    EXPECT_EQ(model.Cursor(), 0);
    model.CharacterLeft(true, true);
    model.CharacterLeft(true, true);
    EXPECT_EQ(model.SelectionStart(), 0);
    EXPECT_EQ(model.SelectionEnd(), 2);
}

TEST_F(LineModelTest, TheDirectionIsTheFirstStrongLettersAndFollowsEdits) {
    EXPECT_EQ(model.RightToLeft(), std::nullopt);  // empty: the field's own
    model.SetText(u"12 " + kHebrew);
    EXPECT_EQ(model.RightToLeft(), std::optional<bool>(true));
    model.SelectAll();
    model.Type(u"x");
    // The direction is cached when asked for. Asking between the edits fills the cache each time,
    // so typing, undo and redo must each reset it for these answers to come out right.
    EXPECT_EQ(model.RightToLeft(), std::optional<bool>(false));
    model.Undo();
    EXPECT_EQ(model.RightToLeft(), std::optional<bool>(true));
    model.Redo();
    EXPECT_EQ(model.RightToLeft(), std::optional<bool>(false));
    model.MoveCursor(0, false);
    model.CharacterRight(false, true);  // left to right again: Right goes on
    EXPECT_EQ(model.Cursor(), 1);
}

// ------------------------------------------------------------- what a reader is told

TEST_F(LineModelTest, ANewTextIsToldAsTheCaretThenTheReplacement) {
    model.SetText(u"ab");
    EXPECT_EQ(recorder.Take(), (Notes{N::Caret(2), N::Replaced(0, u"", u"ab")}));
    model.SetText(u"xy");  // the caret stays at the end: not told
    EXPECT_EQ(recorder.Take(), (Notes{N::Replaced(0, u"ab", u"xy")}));
}

TEST_F(LineModelTest, TypingOverASelectionIsToldAsRemovalInsertionSelectionCaret) {
    model.SetText(u"abc");
    recorder.Take();
    model.SelectAll();
    EXPECT_EQ(recorder.Take(), (Notes{N::Selection(0, 3, 3)}));
    model.Type(u"x");
    // InsertTyped holds back the selection and caret until both edits are made. Otherwise the
    // removal would tell them too, before the insertion.
    EXPECT_EQ(recorder.Take(),
              (Notes{N::Removed(0, u"abc"), N::Inserted(0, u"x"), N::Selection(-1, -1, 1), N::Caret(1)}));
    model.Type(u"y");
    EXPECT_EQ(recorder.Take(), (Notes{N::Inserted(1, u"y"), N::Caret(2)}));
}

TEST_F(LineModelTest, SelectingMovesTellTheSelectionAndPlainMovesTheCaret) {
    model.SetText(u"abc");
    model.MoveCursor(0, false);
    recorder.Take();
    model.CharacterRight(true, true);
    model.CharacterRight(true, true);
    // No caret notes come between, since a selection note already carries the caret's position.
    EXPECT_EQ(recorder.Take(), (Notes{N::Selection(0, 1, 1), N::Selection(0, 2, 2)}));
    model.CharacterRight(false, false);  // the selection goes, then the caret moves
    EXPECT_EQ(recorder.Take(), (Notes{N::Selection(-1, -1, 3), N::Caret(3)}));
    model.MoveCursor(3, true);  // a selecting move that stays is told all the same
    EXPECT_EQ(recorder.Take(), (Notes{N::Selection(-1, -1, 3)}));
    model.MoveCursor(3, false);  // a plain one that stays is not
    EXPECT_TRUE(recorder.Take().empty());
    model.SetText(u"");
    recorder.Take();
    model.SelectAll();  // nothing to select, and told
    EXPECT_EQ(recorder.Take(), (Notes{N::Selection(-1, -1, 0)}));
}

TEST_F(LineModelTest, UndoTellsTheTextThenTheCaretBeforeTheSelection) {
    TypeEach(u"abc");
    model.SetSelection(0, 2);
    recorder.Take();
    model.Undo();
    // Three calls typed "abc" but merged into one edit, so one replacement is told. The caret
    // moves from 2 to 0 and is told before the selection that went.
    EXPECT_EQ(recorder.Take(), (Notes{N::Replaced(0, u"abc", u""), N::Caret(0), N::Selection(-1, -1, 0)}));
    model.Redo();
    // No selection was there before the redo, so just the text and the caret are told.
    EXPECT_EQ(recorder.Take(), (Notes{N::Replaced(0, u"", u"abc"), N::Caret(3)}));
}

TEST_F(LineModelTest, AWordDeletionSelectsTheWordThenRemovesIt) {
    model.SetText(u"ab cd");
    recorder.Take();
    model.DeleteWordBackward();
    EXPECT_EQ(model.Text(), u"ab ");
    // Selecting already put the cursor at 3 and the removal leaves it there, so no caret note
    // follows.
    EXPECT_EQ(recorder.Take(), (Notes{N::Selection(3, 5, 3), N::Removed(3, u"cd"), N::Selection(-1, -1, 3)}));
    // With a selection, only the selection goes.
    model.SetText(u"ab cd ef");
    model.SetSelection(4, 1);
    model.DeleteWordForward();
    EXPECT_EQ(model.Text(), u"ab c ef");
}

TEST_F(LineModelTest, LineDeletionsHandBackWhatTheyTook) {
    model.SetText(u"abc def");
    model.MoveCursor(4, false);
    EXPECT_EQ(model.DeleteToEndOfLine(), u"def");
    EXPECT_EQ(model.Text(), u"abc ");
    EXPECT_EQ(model.DeleteLine(), u"abc ");
    EXPECT_EQ(model.Text(), u"");
    recorder.Take();
    // With an empty text the move is not marked and changes nothing, so SetSelectionAndCursor
    // returns without a note.
    EXPECT_EQ(model.DeleteLine(), u"");  // nothing to take: nothing told
    EXPECT_TRUE(recorder.Take().empty());
}

TEST_F(LineModelTest, AnInputMethodsCommitIsToldAsOneChangeCaretFirst) {
    model.SetText(u"abc");
    model.SelectAll();
    recorder.Take();
    model.InputMethod(true, true, 0, 0, u"x");
    EXPECT_EQ(model.Text(), u"x");
    // The same edits as typing x over the selection, but InputMethod tells the caret before the
    // selection.
    EXPECT_EQ(recorder.Take(),
              (Notes{N::Removed(0, u"abc"), N::Inserted(0, u"x"), N::Caret(1), N::Selection(-1, -1, 1)}));
    // A composition that begins over a selection removes it at once.
    model.SelectAll();
    recorder.Take();
    model.InputMethod(true, false, 0, 0, u"");
    EXPECT_EQ(model.Text(), u"");
    // Without a commit the removal is told by Replace itself, in its usual order: the selection,
    // then the caret.
    EXPECT_EQ(recorder.Take(), (Notes{N::Removed(0, u"x"), N::Selection(-1, -1, 0), N::Caret(0)}));
}

TEST_F(LineModelTest, AnInputMethodsReplacementIsClampedToTheText) {
    model.SetText(u"abcdef");
    model.MoveCursor(3, false);
    // The start, 3 - 10, is clamped to 0 while the length stays 2, so "ab" is replaced and the
    // cursor ends at 1.
    model.InputMethod(false, true, -10, 2, u"X");
    EXPECT_EQ(model.Text(), u"Xcdef");
    model.InputMethod(false, true, INT_MIN, INT_MAX, u"Y");
    EXPECT_EQ(model.Text(), u"Y");
    // The start is clamped to the end of "Y", which leaves a length of 0, so Z is inserted there.
    model.InputMethod(false, true, INT_MAX, 5, u"Z");
    EXPECT_EQ(model.Text(), u"YZ");
}

TEST_F(LineModelTest, WithNoReaderNothingIsToldAndAllIsDone) {
    recorder.listening = false;
    model.SetText(u"abc");
    model.SelectAll();
    model.Type(u"x");
    model.Undo();
    // Undo brought back the selection with the anchor at 0 and the cursor at 3. Selecting one
    // character left leaves 0 to 2.
    model.CharacterLeft(true, true);
    EXPECT_TRUE(recorder.notes.empty());
    EXPECT_EQ(model.Text(), u"abc");
    EXPECT_EQ(model.SelectionStart(), 0);
    EXPECT_EQ(model.SelectionEnd(), 2);
    // Changed must come whether or not a reader listens, because the widget lays out and paints on
    // it.
    EXPECT_GT(recorder.changes, 0);
}

}  // namespace
}  // namespace toolkit::editing
