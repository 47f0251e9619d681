// The main window: a half adder drawn as text, and the button that runs it.
#pragma once

#include "toolkit/button.h"
#include "toolkit/edit.h"
#include "toolkit/form.h"
#include "toolkit/label.h"

class TForm1 : public toolkit::TForm {
    Q_OBJECT
    // The controls, stored here by name when the description "TFORM1" is read.
    Q_PROPERTY(toolkit::TButton* Button1 MEMBER Button1)
    Q_PROPERTY(toolkit::TEdit* Edit1 MEMBER Edit1)
    Q_PROPERTY(toolkit::TEdit* Edit2 MEMBER Edit2)
    Q_PROPERTY(toolkit::TLabel* Label1 MEMBER Label1)
    Q_PROPERTY(toolkit::TLabel* Label10 MEMBER Label10)
    Q_PROPERTY(toolkit::TLabel* Label2 MEMBER Label2)
    Q_PROPERTY(toolkit::TLabel* Label3 MEMBER Label3)
    Q_PROPERTY(toolkit::TLabel* Label4 MEMBER Label4)
    Q_PROPERTY(toolkit::TLabel* Label5 MEMBER Label5)
    Q_PROPERTY(toolkit::TLabel* Label6 MEMBER Label6)
    Q_PROPERTY(toolkit::TLabel* Label7 MEMBER Label7)
    Q_PROPERTY(toolkit::TLabel* Label8 MEMBER Label8)
    Q_PROPERTY(toolkit::TLabel* Label9 MEMBER Label9)

public:
    explicit TForm1(QWidget* owner = nullptr);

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
    Q_INVOKABLE void Button1Click(QObject* Sender);
};

// The one main window; empty until it is created.
extern TForm1* Form1;
