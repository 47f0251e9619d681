// The box in which the application reports an error.
#pragma once

#include <string>
#include <string_view>

class QWidget;

namespace toolkit {

// The message with a full stop appended when it has none (an empty message
// stays empty).
std::string WithFullStop(std::string_view message);

// The box's text: the message, two carriage returns, the line about OK, one
// carriage return and the line about Cancel.
std::string ErrorBoxText(std::string_view message);

enum class ErrorBoxAnswer { Ok, Cancel };

// Shows the box, modal, with the error icon, OK (the default) and Cancel;
// Escape and the box's close button answer Cancel. The message is shown as
// plain text, exactly as given.
ErrorBoxAnswer ShowErrorBox(const std::string& caption, std::string_view message, QWidget* over);

}  // namespace toolkit
