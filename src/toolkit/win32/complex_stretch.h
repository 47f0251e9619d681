// A shown stretch of a complex script, laid out by Uniscribe (usp10, loaded
// when first needed: the program does not import it) for the layer's edits.
#pragma once

#include <algorithm>

#include "toolkit/win32/api.h"

// Uniscribe's declarations only, after <windows.h>: its functions are looked up when needed.
#include <usp10.h>

namespace toolkit::win32 {

// Whether a stretch of text needs more than its stored order in one font:
// any character past Latin, Greek, Cyrillic and Armenian may be reordered
// (Hebrew, Arabic, the direction marks), shaped (the Indic scripts) or
// drawn from another font (CJK, symbols beyond the basic plane).
inline bool Complex(const wchar_t* text, int count) {
    return std::any_of(text, text + count, [](wchar_t c) { return c >= 0x0590; });
}

// Uniscribe's string functions, from usp10 when the system has it (the
// program does not import it), for a shown stretch of a complex script.
struct UniscribeFunctions {
    using Analyse = HRESULT(WINAPI*)(HDC, const void*, int, int, int, DWORD, int, SCRIPT_CONTROL*, SCRIPT_STATE*,
                                     const int*, SCRIPT_TABDEF*, const BYTE*, SCRIPT_STRING_ANALYSIS*);
    using Out = HRESULT(WINAPI*)(SCRIPT_STRING_ANALYSIS, int, int, UINT, const RECT*, int, int, BOOL);
    using PositionToX = HRESULT(WINAPI*)(SCRIPT_STRING_ANALYSIS, int, BOOL, int*);
    using XToPosition = HRESULT(WINAPI*)(SCRIPT_STRING_ANALYSIS, int, int*, int*);
    using Free = HRESULT(WINAPI*)(SCRIPT_STRING_ANALYSIS*);
    Analyse analyse = nullptr;
    Out out = nullptr;
    PositionToX positionToX = nullptr;
    XToPosition xToPosition = nullptr;
    Free free = nullptr;
};

// Uniscribe's functions, or none where the system lacks them (analyse is then null).
const UniscribeFunctions& Uniscribe();

// A shown stretch of a complex script laid out by Uniscribe in a device
// context's font, as the system's edit lays out its line: reordered, shaped
// and with fonts that have the characters it lacks. Only what is shown is
// analysed, so that its cost does not grow with the line.
class ComplexStretch {
public:
    ComplexStretch(HDC dc, const wchar_t* text, int count) {
        const UniscribeFunctions& functions = Uniscribe();
        if (functions.analyse == nullptr || count <= 0) return;
        if (FAILED(functions.analyse(dc, text, count, count * 3 / 2 + 16, -1, SSA_GLYPHS | SSA_FALLBACK | SSA_LINK, 0,
                                     nullptr, nullptr, nullptr, nullptr, nullptr, &analysis_)))
            analysis_ = nullptr;
        count_ = count;
    }
    ComplexStretch(const ComplexStretch&) = delete;
    ComplexStretch& operator=(const ComplexStretch&) = delete;
    ~ComplexStretch() {
        if (analysis_ != nullptr) Uniscribe().free(&analysis_);
    }

    bool Laid() const { return analysis_ != nullptr; }

    // The caret's x before the code unit at `at`, from the stretch's start,
    // as the system's edit places it in a line that reads left to right:
    // at the trailing edge of the character before it (so that it moves
    // through a right-to-left run as the text's order goes), and at the
    // start at the stretch's start.
    int X(int at) const {
        int x = 0;
        if (at > 0) Uniscribe().positionToX(analysis_, std::min(at, count_) - 1, TRUE, &x);
        return x;
    }

    // The code unit edge nearest x.
    int At(int x) const {
        int at = 0, trailing = 0;
        if (FAILED(Uniscribe().xToPosition(analysis_, x, &at, &trailing))) return x < 0 ? 0 : count_;
        return std::clamp(at + trailing, 0, count_);
    }

    // Draws it at (x, y), clipped, with [selectionStart, selectionEnd) on the highlight.
    void Draw(int x, int y, const RECT& clip, int selectionStart, int selectionEnd, bool disabled) const {
        Uniscribe().out(analysis_, x, y, ETO_CLIPPED, &clip, selectionStart, selectionEnd, disabled);
    }

private:
    SCRIPT_STRING_ANALYSIS analysis_ = nullptr;
    int count_ = 0;
};

}  // namespace toolkit::win32
