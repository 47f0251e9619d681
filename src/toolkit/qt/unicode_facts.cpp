/*
 * One object without state puts Qt's boundary finder and character tests behind the editing
 * model's interface. Boundaries go to the caller's function one at a time, as offsets in UTF-16
 * units from the start of the fragment it passed.
 */
#include "toolkit/qt/unicode_facts.h"

#include <QChar>
#include <QStringView>
#include <QTextBoundaryFinder>

namespace toolkit::qt {

namespace {

class Facts final : public editing::UnicodeFacts {
public:
    void VisitBoundaries(Unit unit, std::u16string_view fragment,
                         const std::function<bool(Boundary)>& visit) const override {
        const bool words = unit == Unit::Word;
        QTextBoundaryFinder finder(words ? QTextBoundaryFinder::Word : QTextBoundaryFinder::Grapheme,
                                   QStringView(fragment.data(), static_cast<qsizetype>(fragment.size())));
        // Reads the finder's current position, so it has to be asked before the finder moves on.
        auto startsWord = [&] { return words && (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem); };
        // The finder already stands at 0 and would not report it. For words, "ab cd" gives 0, 2, 3
        // and 5, with 0 and 3 as starts. A false from `visit` ends the walk.
        if (!visit({0, startsWord()})) return;
        for (qsizetype at = finder.toNextBoundary(); at >= 0; at = finder.toNextBoundary())
            if (!visit({static_cast<int>(at), startsWord()})) return;
    }

    bool IsMark(char16_t unit) const override { return QChar(unit).isMark(); }

    bool IsSpace(char16_t unit) const override { return QChar(unit).isSpace(); }

    bool ReadsRightToLeft(std::u16string_view text) const override {
        return QStringView(text.data(), static_cast<qsizetype>(text.size())).isRightToLeft();
    }
};

}  // namespace

const editing::UnicodeFacts& QtUnicodeFacts() {
    static const Facts facts;
    return facts;
}

}  // namespace toolkit::qt
