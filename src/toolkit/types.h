// The few types the toolkit layer shares with the program.
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <variant>

namespace toolkit {

// The object that raised an event.
using TObject = QObject;

// An event handler, such as a button's OnClick: called with its Sender.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// One stored setting of a window description: a whole number, true or
// false, or a text (UTF-8), names of colours and modes included.
using PropertyValue = std::variant<std::int64_t, bool, std::string>;

// A window description that cannot be loaded; the message names what is wrong.
class DescriptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The value of a setting as the type a property needs, or DescriptionError.
std::int64_t AsInteger(const PropertyValue& value);
int AsCoordinate(const PropertyValue& value);
bool AsBoolean(const PropertyValue& value);
const std::string& AsText(const PropertyValue& value);

}  // namespace toolkit
