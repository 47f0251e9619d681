// The main window: a half adder drawn as text, and the button that runs it.
#pragma once

#include "toolkit/button.h"
#include "toolkit/edit.h"
#include "toolkit/form.h"
#include "toolkit/label.h"

class TForm1 : public toolkit::TForm {
public:
    explicit TForm1(toolkit::TObject* owner = nullptr);

    // The controls, stored here by name when the description "TFORM1" is read.
    toolkit::TButton* Button1 = nullptr;
    toolkit::TEdit* Edit1 = nullptr;
    toolkit::TEdit* Edit2 = nullptr;
    toolkit::TLabel* Label1 = nullptr;
    toolkit::TLabel* Label10 = nullptr;
    toolkit::TLabel* Label2 = nullptr;
    toolkit::TLabel* Label3 = nullptr;
    toolkit::TLabel* Label4 = nullptr;
    toolkit::TLabel* Label5 = nullptr;
    toolkit::TLabel* Label6 = nullptr;
    toolkit::TLabel* Label7 = nullptr;
    toolkit::TLabel* Label8 = nullptr;
    toolkit::TLabel* Label9 = nullptr;

    // The click of Button1: runs the half adder on the two texts and shows
    // its four outputs. A conversion error leaves here before any caption is set.
    void Button1Click(toolkit::TObject* Sender);

    // The fields and the handler by name, for the description.
    const toolkit::TFormClass& ClassInfo() const override;
};

// The one main window; empty until it is created.
extern TForm1* Form1;
