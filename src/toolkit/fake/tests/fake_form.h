// A form of the tests' own on the fake back end: an input, a gate caption,
// an output labelled by it, and a button, read from the resource "TFAKEFORM"
// that each test puts into the fake's setup.
#pragma once

#include <stdexcept>
#include <string>

#include "toolkit/button.h"
#include "toolkit/edit.h"
#include "toolkit/fake/fake_native.h"
#include "toolkit/form.h"
#include "toolkit/label.h"

class TFakeForm : public toolkit::TForm {
public:
    TFakeForm() { ReadDescription(); }

    toolkit::TButton* Button1 = nullptr;
    toolkit::TEdit* Edit1 = nullptr;
    toolkit::TLabel* Gate = nullptr;
    toolkit::TLabel* Output = nullptr;

    int clicks = 0;

    void Clicked(toolkit::TObject*) { ++clicks; }
    void Fails(toolkit::TObject*) { throw std::runtime_error("50% of \"%s\" failed"); }

    const toolkit::TFormClass& ClassInfo() const override {
        static const toolkit::TFormClass info{"TFakeForm",
            {toolkit::Field("Button1", &TFakeForm::Button1), toolkit::Field("Edit1", &TFakeForm::Edit1),
             toolkit::Field("Gate", &TFakeForm::Gate), toolkit::Field("Output", &TFakeForm::Output)},
            {toolkit::Method("Clicked", &TFakeForm::Clicked), toolkit::Method("Fails", &TFakeForm::Fails)}};
        return info;
    }
};

// The description of TFakeForm; `edit`, `gate`, `output` and `button` are
// more properties of those controls (each beginning with a comma).
inline std::string FakeFormDescription(const std::string& edit = "", const std::string& gate = "",
                                       const std::string& output = "", const std::string& button = "") {
    return R"({"class": "TFakeForm", "name": "FakeForm",
  "properties": {"Left": 20, "Top": 30, "Width": 300, "Height": 120, "Caption": "Проба"},
  "controls": [
    {"class": "TEdit", "name": "Edit1", "properties": {"Left": 5, "Top": 6, "Width": 40, "Height": 99, "TabOrder": 1)" + edit + R"(}},
    {"class": "TLabel", "name": "Gate", "properties": {"Left": 50, "Top": 6, "Width": 1, "Height": 1, "Caption": "И   ", "Color": "clYellow", "Transparent": false)" + gate + R"(}},
    {"class": "TLabel", "name": "Output", "properties": {"Left": 90, "Top": 6, "Width": 1, "Height": 1, "Caption": "Label3", "LabelledBy": "Gate")" + output + R"(}},
    {"class": "TButton", "name": "Button1", "properties": {"Left": 5, "Top": 60, "Width": 100, "Height": 30, "Caption": "Go", "TabOrder": 0)" + button + R"(},
     "events": {"OnClick": "Clicked"}}]})";
}

// The last recorded call that begins with `prefix`, or nothing.
inline std::string LastCallStartingWith(std::string_view prefix) {
    const std::vector<std::string> found = toolkit::fake::CallsStartingWith(prefix);
    return found.empty() ? std::string() : found.back();
}

// A fresh fake with that description as the form's resource.
inline void UseDescription(const std::string& description) {
    toolkit::fake::Reset();
    toolkit::fake::Current().resources["TFAKEFORM"] = description;
}
