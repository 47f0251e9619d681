// The texts that the layer itself shows or gives a screen reader, the same
// on every back end, from one catalogue: texts.json beside this file, of
// which the build writes one constant for each key (cmake/texts.cmake:
// unknown_error becomes texts::kUnknownError). The tests read the same
// catalogue. The program's own texts (captions, title) come from its
// description; these are the layer's:
// - kUnknownError: the message reported for an error object that carries
//   no text of its own;
// - kErrorIconName: the error box's icon, as a screen reader names it (in
//   the program's language);
// - kOk, kCancel: the error box's two buttons;
// - kErrorBoxOkLine, kErrorBoxCancelLine: the box's two fixed lines
//   (error_box.h);
// - kProgramEnded: the page's notice once the program has ended (the
//   page's index.html has it from the same catalogue).
#pragma once

#include "toolkit/texts_catalogue.h"
