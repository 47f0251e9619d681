// A small form class of the tests' own, so that the loader can be shown
// any description, good or malformed.
#pragma once

#include <stdexcept>
#include <string_view>

#include "toolkit/button.h"
#include "toolkit/edit.h"
#include "toolkit/form.h"
#include "toolkit/form_loader.h"
#include "toolkit/label.h"

class TTestForm : public toolkit::TForm {
public:
    // Loading runs in the body, after the members below got their initial values; otherwise those
    // would overwrite the pointers it fills in.
    explicit TTestForm(std::string_view description) { toolkit::LoadForm(*this, description, "TTESTFORM"); }

    toolkit::TButton* Button1 = nullptr;
    toolkit::TEdit* Edit1 = nullptr;
    toolkit::TLabel* Label1 = nullptr;

    int clicks = 0;
    toolkit::TObject* lastSender = nullptr;

    void Clicked(toolkit::TObject* Sender) {
        ++clicks;
        lastSender = Sender;
    }
    // The percent signs and quotes show whether the message passes through as plain text or is
    // taken for a format.
    void Fails(toolkit::TObject*) { throw std::runtime_error("50% of \"%s\" failed"); }

    const toolkit::TFormClass& ClassInfo() const override {
        // Built once and shared by all forms of this class, as it holds pointers to members, not
        // to one form's fields.
        static const toolkit::TFormClass info{"TTestForm",
            {toolkit::Field("Button1", &TTestForm::Button1), toolkit::Field("Edit1", &TTestForm::Edit1),
             toolkit::Field("Label1", &TTestForm::Label1)},
            {toolkit::Method("Clicked", &TTestForm::Clicked), toolkit::Method("Fails", &TTestForm::Fails)}};
        return info;
    }
};
