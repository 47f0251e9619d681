// The few types the toolkit layer shares with the program and its back ends.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <variant>

namespace toolkit {

// The root of the layer's objects: what an event handler receives as Sender.
class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;
};

// An event handler, such as a button's OnClick: called with its Sender.
using TNotifyEvent = std::function<void(TObject* Sender)>;

// A place and a size in pixels; for a window, those of its client area on
// the screen, for a control, within its window's client area. The pixels are
// meant at 96 DPI: a back end scales them to the screen it shows them on
// (Qt's device-independent pixels; on Win32, by the window's DPI / 96), and
// what a back end measures in its fonts comes back in the same pixels.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    friend bool operator==(const TRect&, const TRect&) = default;
};

struct TSize {
    int Width = 0;
    int Height = 0;
    friend bool operator==(const TSize&, const TSize&) = default;
};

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
