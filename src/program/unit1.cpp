#include "unit1.h"

#include <string>

#include "core/half_adder.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* owner) : TForm(owner) { ReadDescription(); }

void TForm1::Button1Click(QObject* /*Sender*/) {
    const std::string first = Edit1->Text();
    const std::string second = Edit2->Text();
    const core::THalfAdderOutputs outputs = core::CalculateHalfAdder(first, second);
    Label3->SetCaption(std::string(outputs.CarryText));
    Label6->SetCaption(std::string(outputs.NotCarryText));
    Label4->SetCaption(std::string(outputs.OrText));
    Label8->SetCaption(std::string(outputs.SumText));
}
