// What a screen reader must be told of a change in a line of text, as data:
// the model says it in the order a reader is to hear it, and the widget hands
// each note on to the platform's accessibility interface unchanged.
#pragma once

#include <string>
#include <utility>

namespace toolkit::editing {

struct ReaderNote {
    enum class Kind {
        Caret,      // the caret moved to `position`
        Selection,  // the selection is [position, end) (-1, -1 for none), with the caret at `caret`
        Removed,    // `removed` was taken out at `position`
        Inserted,   // `inserted` was put in at `position`
        Replaced,   // at `position`, `removed` was replaced by `inserted`
    };
    Kind kind;
    int position = 0;
    int end = 0;
    int caret = 0;
    std::u16string removed;
    std::u16string inserted;

    static ReaderNote Caret(int at) { return {Kind::Caret, at, 0, 0, {}, {}}; }
    static ReaderNote Selection(int start, int end, int caret) { return {Kind::Selection, start, end, caret, {}, {}}; }
    static ReaderNote Removed(int at, std::u16string text) { return {Kind::Removed, at, 0, 0, std::move(text), {}}; }
    static ReaderNote Inserted(int at, std::u16string text) { return {Kind::Inserted, at, 0, 0, {}, std::move(text)}; }
    static ReaderNote Replaced(int at, std::u16string removed, std::u16string inserted) {
        return {Kind::Replaced, at, 0, 0, std::move(removed), std::move(inserted)};
    }

    bool operator==(const ReaderNote&) const = default;
};

}  // namespace toolkit::editing
