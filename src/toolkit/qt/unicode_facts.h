// The editing model's questions of Unicode, answered by Qt: the same tables
// that lay out and paint the text decide where its clusters and words are.
#pragma once

#include "toolkit/editing/unicode_facts.h"

namespace toolkit::qt {

const editing::UnicodeFacts& QtUnicodeFacts();

}  // namespace toolkit::qt
