#include "toolkit/text_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace toolkit {
namespace {

// Every character 1 pixel wide, a tab 8, a combining acute accent nothing,
// a surrogate pair 2; counts how often it was asked.
struct Monospace {
    std::u16string_view text;
    std::size_t calls = 0;
    double operator()(std::size_t at, std::size_t units) {
        ++calls;
        if (units == 2) return 2;
        if (text[at] == u'\t') return 8;
        if (text[at] == u'\u0301') return 0;
        return 1;
    }
};

std::vector<std::u16string> RowTexts(std::u16string_view text, const WrappedRows& wrapped) {
    std::vector<std::u16string> rows;
    for (const TextRow& row : wrapped.rows) rows.emplace_back(text.substr(row.start, row.length));
    return rows;
}

struct Case {
    const char* what;
    std::u16string text;
    double width;
    std::vector<std::u16string> rows;
};

TEST(TextRows, BreaksAfterBlanksInsideLongWordsAndAtParagraphEnds) {
    const Case cases[] = {
        {"after the last blank that fits", u"aaa bbb ccc", 6, {u"aaa ", u"bbb ", u"ccc"}},
        {"a blank may hang past the end", u"abcd efgh", 4, {u"abcd ", u"efgh"}},
        {"inside a word wider than the row", u"abcdefghij", 4, {u"abcd", u"efgh", u"ij"}},
        {"a long word after a short one", u"ab cdefgh", 4, {u"ab ", u"cdef", u"gh"}},
        {"a row of one character at least", u"abc", 0.5, {u"a", u"b", u"c"}},
        {"carriage returns, a CR LF pair, a line feed", u"ab\r\rcd\r\nef\n", 10, {u"ab", u"", u"cd", u"ef", u""}},
        {"the empty text is one empty row", u"", 10, {u""}},
        {"a surrogate pair is not split", u"a\U0001F600\U0001F600", 3, {u"a\U0001F600", u"\U0001F600"}},
        {"a combining mark stays with its letter", u"abc\u0301d", 3, {u"abc\u0301", u"d"}},
        {"a tab counts as its widest", u"a\tb", 8, {u"a\t", u"b"}},
    };
    for (const Case& c : cases) {
        Monospace measure{c.text};
        const WrappedRows wrapped = WrapTextRows(c.text, c.width, std::ref(measure));
        EXPECT_EQ(RowTexts(c.text, wrapped), c.rows) << c.what;
        EXPECT_TRUE(wrapped.complete) << c.what;
    }
}

TEST(TextRows, ReportsTheWidestRowAndStopsWhenEnoughRowsAreFound) {
    const std::u16string text = u"ab abcdef abc";
    Monospace measure{text};
    const WrappedRows all = WrapTextRows(text, 7, std::ref(measure));
    EXPECT_EQ(RowTexts(text, all), (std::vector<std::u16string>{u"ab ", u"abcdef ", u"abc"}));
    EXPECT_EQ(all.widest, 7);

    const WrappedRows some = WrapTextRows(text, 7, std::ref(measure), 1);
    EXPECT_FALSE(some.complete);
    EXPECT_EQ(some.rows.size(), 2u);
}

// A long pasted text: every character is measured at most twice, in one
// word, in words, and in words that each almost fill a row; the rows cover
// the text exactly once. (A quarter of a megabyte, one text at a time, so
// that it fits WebAssembly's memory under node too.)
std::u16string Repeated(std::u16string_view piece, std::size_t size) {
    std::u16string text;
    text.reserve(size + piece.size());
    while (text.size() < size) text += piece;
    return text;
}

TEST(TextRows, MeasuresEachCharacterAtMostTwice) {
    const std::size_t size = 1 << 18;
    std::u16string almostARow(77, u'x');
    almostARow += u' ';
    for (const std::u16string_view piece : {std::u16string_view(u"7"), std::u16string_view(u"lorem ipsum "),
                                            std::u16string_view(almostARow)}) {
        const std::u16string text = Repeated(piece, size);
        Monospace measure{text};
        const WrappedRows wrapped = WrapTextRows(text, 80, std::ref(measure));
        EXPECT_LE(measure.calls, 2 * text.size());
        std::size_t next = 0;
        for (const TextRow& row : wrapped.rows) {
            ASSERT_EQ(row.start, next);
            ASSERT_LE(row.length, 80u + 1u);  // a hanging blank
            next = row.start + row.length;
        }
        EXPECT_EQ(next, text.size());
    }
}

}  // namespace
}  // namespace toolkit
