// The line editor model's questions of Unicode, answered by the system's
// character types (GetStringTypeW): clusters keep surrogate pairs, combining
// marks, joiners and variation selectors with the character before them,
// words are runs of anything but blanks (as the system's EDIT
// finds them: a number such as -0.5 is one word), and a text's direction is
// that of its first strong character.
#pragma once

#include "toolkit/editing/unicode_facts.h"

namespace toolkit::win32 {

const editing::UnicodeFacts& Win32UnicodeFacts();

}  // namespace toolkit::win32
