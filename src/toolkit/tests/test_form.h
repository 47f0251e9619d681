// A small form class of the tests' own, so that the loader can be shown
// any description, good or malformed.
#pragma once

#include <string_view>

#include "toolkit/button.h"
#include "toolkit/edit.h"
#include "toolkit/form.h"
#include "toolkit/form_loader.h"
#include "toolkit/label.h"

class TTestForm : public toolkit::TForm {
    Q_OBJECT
    Q_PROPERTY(toolkit::TButton* Button1 MEMBER Button1)
    Q_PROPERTY(toolkit::TEdit* Edit1 MEMBER Edit1)
    Q_PROPERTY(toolkit::TLabel* Label1 MEMBER Label1)

public:
    explicit TTestForm(std::string_view description) { toolkit::LoadForm(*this, description, "TTESTFORM"); }

    toolkit::TButton* Button1 = nullptr;
    toolkit::TEdit* Edit1 = nullptr;
    toolkit::TLabel* Label1 = nullptr;

    int clicks = 0;
    QObject* lastSender = nullptr;

    Q_INVOKABLE void Clicked(QObject* Sender) {
        ++clicks;
        lastSender = Sender;
    }
    Q_INVOKABLE void Fails(QObject*) { throw std::runtime_error("50% of \"%s\" failed"); }
    Q_INVOKABLE void TakesAnInteger(int) {}
};
