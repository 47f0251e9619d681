// A form class's table of named fields and named methods, which its window
// description refers to: the loader stores each control it creates into the
// field of its name and binds events to methods by name.
//
//   const toolkit::TFormClass& TForm1::ClassInfo() const {
//       static const toolkit::TFormClass info{"TForm1",
//           {toolkit::Field("Button1", &TForm1::Button1), ...},
//           {toolkit::Method("Button1Click", &TForm1::Button1Click)}};
//       return info;
//   }
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "toolkit/control.h"
#include "toolkit/types.h"

namespace toolkit {

class TForm;

struct TFormField {
    std::string_view name;
    // Stores the control into the field of that form; false when the
    // control is not of the field's class.
    std::function<bool(TForm& form, TControl& control)> store;
};

struct TFormMethod {
    std::string_view name;
    std::function<void(TForm& form, TObject* sender)> call;
};

template <typename TFormClass, typename TControlClass>
TFormField Field(std::string_view name, TControlClass* TFormClass::*member) {
    return {name, [member](TForm& form, TControl& control) {
                auto* typed = dynamic_cast<TControlClass*>(&control);
                if (typed == nullptr) return false;
                static_cast<TFormClass&>(form).*member = typed;
                return true;
            }};
}

template <typename TFormClass>
TFormMethod Method(std::string_view name, void (TFormClass::*method)(TObject* Sender)) {
    return {name, [method](TForm& form, TObject* sender) { (static_cast<TFormClass&>(form).*method)(sender); }};
}

struct TFormClass {
    std::string_view name;
    std::vector<TFormField> fields;
    std::vector<TFormMethod> methods;

    const TFormField* FindField(std::string_view fieldName) const {
        for (const TFormField& field : fields) if (field.name == fieldName) return &field;
        return nullptr;
    }
    const TFormMethod* FindMethod(std::string_view methodName) const {
        for (const TFormMethod& method : methods) if (method.name == methodName) return &method;
        return nullptr;
    }
};

}  // namespace toolkit
