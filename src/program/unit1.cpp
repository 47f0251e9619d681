/*
 * Links the form class to its stored description and runs the half adder on a click. ClassInfo
 * gives the names under which the controls and the click handler are found, and Button1Click
 * carries the two edit texts to the result labels.
 */
#include "unit1.h"

#include <string>

#include "core/half_adder.h"

TForm1* Form1 = nullptr;

// Read here, not in the TForm constructor: ClassInfo is virtual, and this class's null
// initialisers run after the base constructor and would wipe pointers stored earlier.
TForm1::TForm1(toolkit::TObject* owner) : TForm(owner) { ReadDescription(); }

const toolkit::TFormClass& TForm1::ClassInfo() const {
    using toolkit::Field;
    static const toolkit::TFormClass info{"TForm1",
        {Field("Button1", &TForm1::Button1), Field("Edit1", &TForm1::Edit1), Field("Edit2", &TForm1::Edit2),
         Field("Label1", &TForm1::Label1), Field("Label10", &TForm1::Label10), Field("Label2", &TForm1::Label2),
         Field("Label3", &TForm1::Label3), Field("Label4", &TForm1::Label4), Field("Label5", &TForm1::Label5),
         Field("Label6", &TForm1::Label6), Field("Label7", &TForm1::Label7), Field("Label8", &TForm1::Label8),
         Field("Label9", &TForm1::Label9)},
        {toolkit::Method("Button1Click", &TForm1::Button1Click)}};
    return info;
}

void TForm1::Button1Click(toolkit::TObject* /*Sender*/) {
    const std::string first = Edit1->Text();
    const std::string second = Edit2->Text();
    const core::THalfAdderOutputs outputs = core::CalculateHalfAdder(first, second);
    Label3->SetCaption(std::string(outputs.CarryText));
    Label6->SetCaption(std::string(outputs.NotCarryText));
    Label4->SetCaption(std::string(outputs.OrText));
    Label8->SetCaption(std::string(outputs.SumText));
}
