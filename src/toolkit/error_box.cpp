#include "toolkit/error_box.h"

namespace toolkit {

std::string WithFullStop(std::string_view message) {
    std::string text(message);
    if (!text.empty() && text.back() != '.') text += '.';
    return text;
}

std::string ErrorBoxText(std::string_view message) {
    // Put together piece by piece: nothing in the message is read as a format.
    std::string text(message);
    text += "\r\r";
    text += kErrorBoxOkLine;
    text += '\r';
    text += kErrorBoxCancelLine;
    return text;
}

}  // namespace toolkit
