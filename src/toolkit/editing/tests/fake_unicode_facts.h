// The editing model's questions of Unicode answered from a small table, so
// that its tests need no widget set and show which facts each case rests on.
#pragma once

#include "toolkit/editing/unicode_facts.h"

namespace toolkit::editing::testing {

class FakeUnicodeFacts final : public UnicodeFacts {
public:
    void VisitBoundaries(Unit unit, std::u16string_view fragment,
                         const std::function<bool(Boundary)>& visit) const override;
    bool IsMark(char16_t unit) const override;
    bool IsSpace(char16_t unit) const override;
    bool ReadsRightToLeft(std::u16string_view text) const override;
};

}  // namespace toolkit::editing::testing
