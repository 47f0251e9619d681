// A window built from its stored description.
#pragma once

#include <QWidget>

#include <string>
#include <string_view>

#include "toolkit/types.h"

namespace toolkit {

// A form class declares its controls as fields (Q_PROPERTY ... MEMBER) and
// its event handlers as named methods (Q_INVOKABLE, one TObject* Sender);
// the description creates the controls by class name and binds both by name.
class TForm : public QWidget {
    Q_OBJECT

public:
    explicit TForm(QWidget* owner = nullptr);

    // Applies one stored setting of the window; false when there is no such property.
    bool SetProperty(std::string_view name, const PropertyValue& value);

protected:
    // Reads the description stored as the resource named after the class in
    // capitals (TForm1: "TFORM1") and builds the window from it. Called by
    // the form class's constructor; throws DescriptionError.
    void ReadDescription();
};

// The bytes of the resource of that name, or DescriptionError.
std::string ReadResource(std::string_view name);

// A class's name without its namespace: "toolkit::TForm" gives "TForm".
std::string ClassName(const QMetaObject& meta);

}  // namespace toolkit
