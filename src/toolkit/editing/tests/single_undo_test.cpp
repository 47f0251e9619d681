// The system EDIT's one level of undo: which edits go on with the last one,
// and that an undo is undone by the next, over a table of edit sequences
// played on a text as the Win32 edit plays them (a removal, then what is put in).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/editing/single_undo.h"

namespace toolkit::editing {

namespace {

struct Edit {
    int position;
    int removed;            // code units taken out at position
    std::u16string insert;  // then put in there
};

// A text with its undo record, edited and undone as the Win32 edit does it.
struct Field {
    std::u16string text;
    SingleUndo undo;
    int selectionStart = 0, selectionEnd = 0;

    void Apply(const Edit& edit) {
        const std::u16string removed = text.substr(static_cast<std::size_t>(edit.position), static_cast<std::size_t>(edit.removed));
        text.erase(static_cast<std::size_t>(edit.position), static_cast<std::size_t>(edit.removed));
        undo.Removed(edit.position, removed);
        text.insert(static_cast<std::size_t>(edit.position), edit.insert);
        undo.Inserted(edit.position, static_cast<int>(edit.insert.size()));
    }

    void Undo() {
        const std::u16string back = undo.RemovedText();
        const int position = undo.Position();
        const int count = undo.InsertedCount();
        undo.Forget();
        Apply({position, count, back});
        selectionStart = undo.Position();
        selectionEnd = undo.Position() + undo.InsertedCount();
    }
};

TEST(SingleUndo, TakesBackTheLastEditWhichsNextUndoPutsBack) {
    const struct {
        const char* name;
        std::u16string start;
        std::vector<Edit> edits;
        std::u16string undone;       // after one undo
        int selectionStart, selectionEnd;  // what the undo selects: what it put back
    } cases[] = {
        {"typing", u"", {{0, 0, u"a"}, {1, 0, u"b"}, {2, 0, u"c"}}, u"", 0, 0},
        {"typing elsewhere starts anew", u"", {{0, 0, u"ab"}, {1, 0, u"x"}}, u"ab", 1, 1},
        {"typing at the start of what was typed goes on", u"", {{0, 0, u"ab"}, {0, 0, u"x"}}, u"", 0, 0},
        {"backspaces", u"abcd", {{3, 1, u""}, {2, 1, u""}}, u"abcd", 2, 4},
        {"deletes", u"abcd", {{0, 1, u""}, {0, 1, u""}}, u"abcd", 0, 2},
        {"typing over a selection", u"abc", {{2, 1, u"x"}, {3, 0, u"y"}}, u"abc", 2, 3},
        {"a paste after typing goes on", u"", {{0, 0, u"a"}, {1, 0, u"pasted"}}, u"", 0, 0},
        {"a backspace after typing starts anew", u"", {{0, 0, u"ab"}, {1, 1, u""}}, u"ab", 1, 2},
        {"removals at two places", u"abcdef", {{5, 1, u""}, {1, 1, u""}}, u"abcde", 1, 2},
    };
    for (const auto& c : cases) {
        Field field{c.start, {}};
        for (const Edit& edit : c.edits) field.Apply(edit);
        const std::u16string edited = field.text;
        ASSERT_TRUE(field.undo.CanUndo()) << c.name;
        field.Undo();
        EXPECT_EQ(field.text, c.undone) << c.name;
        EXPECT_EQ(field.selectionStart, c.selectionStart) << c.name;
        EXPECT_EQ(field.selectionEnd, c.selectionEnd) << c.name;
        // The undo is the edit the next one takes back.
        field.Undo();
        EXPECT_EQ(field.text, edited) << c.name;
    }
}

TEST(SingleUndo, NothingToUndoAtFirstAfterForgettingAndForEmptyEdits) {
    SingleUndo undo;
    EXPECT_FALSE(undo.CanUndo());
    undo.Removed(3, u"");
    undo.Inserted(3, 0);
    EXPECT_FALSE(undo.CanUndo());
    undo.Inserted(0, 2);
    EXPECT_TRUE(undo.CanUndo());
    undo.Forget();
    EXPECT_FALSE(undo.CanUndo());
}

}  // namespace

}  // namespace toolkit::editing
