// Builds a form from its window description.
#pragma once

#include <string_view>

namespace toolkit {

class TForm;

// The description is a JSON object:
//   {"class": "TForm1", "name": "Form1", "properties": {...},
//    "controls": [{"class": "TEdit", "name": "Edit1", "properties": {...},
//                  "events": {"OnClick": "Button1Click"}}, ...]}
// Controls are created in that order, each stored into the form's field of
// its name; events are bound to the form's named methods. Anything unknown,
// a bad value or a field left without its control throws DescriptionError
// with a message that names it; `source` begins the message.
void LoadForm(TForm& form, std::string_view description, std::string_view source);

}  // namespace toolkit
