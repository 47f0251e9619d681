#include "toolkit/text_rows.h"

#include <algorithm>

namespace toolkit {

namespace {

bool Blank(char16_t c) { return c == u' ' || c == u'\t'; }
bool ParagraphEnd(char16_t c) { return c == u'\r' || c == u'\n'; }
bool HighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool LowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

WrappedRows WrapTextRows(std::u16string_view text, double width, const CharacterAdvance& advance, std::size_t enough) {
    WrappedRows wrapped;
    const std::size_t size = text.size();
    // Each character is measured once and each row ends where a new one
    // begins; a row that breaks at a blank starts again after that blank,
    // and the characters after it are measured again only for that row, so
    // every character is measured at most twice.
    std::size_t paragraph = 0;
    while (paragraph <= size) {
        std::size_t end = paragraph;
        while (end < size && !ParagraphEnd(text[end])) ++end;
        std::size_t start = paragraph;
        std::size_t afterBlank = 0;  // where the row may end: after the last blank seen, 0 for none
        double used = 0, usedAtBlank = 0;
        for (std::size_t i = start; i < end;) {
            const std::size_t units = HighSurrogate(text[i]) && i + 1 < end && LowSurrogate(text[i + 1]) ? 2 : 1;
            const double characterWidth = advance(i, units);
            // Blanks may hang past the row's end; a character of no advance stays with its letter.
            if (!Blank(text[i]) && i > start && characterWidth > 0 && used + characterWidth > width) {
                const bool atBlank = afterBlank > start;
                const std::size_t rowEnd = atBlank ? afterBlank : i;
                wrapped.rows.push_back({start, rowEnd - start});
                wrapped.widest = std::max(wrapped.widest, atBlank ? usedAtBlank : used);
                if (wrapped.rows.size() > enough) {
                    wrapped.complete = false;
                    return wrapped;
                }
                start = i = rowEnd;
                afterBlank = 0;
                used = 0;
                continue;
            }
            used += characterWidth;
            if (Blank(text[i])) {
                afterBlank = i + units;
                usedAtBlank = used;
            }
            i += units;
        }
        wrapped.rows.push_back({start, end - start});
        wrapped.widest = std::max(wrapped.widest, used);
        if (wrapped.rows.size() > enough) {
            wrapped.complete = false;
            return wrapped;
        }
        // A carriage return and a line feed after it end one paragraph.
        paragraph = end + (end + 1 < size && text[end] == u'\r' && text[end + 1] == u'\n' ? 2 : 1);
    }
    return wrapped;
}

}  // namespace toolkit
