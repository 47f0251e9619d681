// The page's program ending, seen from outside: a probe whose form, whose
// return from Run and whose static object each say when they go, on the
// standard output (the page's console). Its button fails, so that the box
// can end it too. web_page_test.py reads the order and the exit code.
#include <cstdio>
#include <stdexcept>
#include <string>

#include "toolkit/application.h"
#include "toolkit/button.h"
#include "toolkit/form.h"

namespace {

void Say(const char* line) {
    std::fputs(line, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

// Made before main, so destroyed after it, with the other static objects.
struct StaticWitness {
    ~StaticWitness() { Say("shutdown: static object destroyed"); }
} witness;

}  // namespace

class TProbeForm : public toolkit::TForm {
public:
    TProbeForm() { ReadDescription(); }
    ~TProbeForm() override { Say("shutdown: form destroyed"); }

    toolkit::TButton* Button1 = nullptr;

    void Fails(toolkit::TObject*) { throw std::runtime_error("probe failure"); }

    const toolkit::TFormClass& ClassInfo() const override {
        static const toolkit::TFormClass info{"TProbeForm", {toolkit::Field("Button1", &TProbeForm::Button1)},
                                              {toolkit::Method("Fails", &TProbeForm::Fails)}};
        return info;
    }
};

TProbeForm* ProbeForm = nullptr;

int main() {
    toolkit::Application->Initialize();
    toolkit::Application->CreateForm(ProbeForm);
    toolkit::Application->Run();
    Say(ProbeForm == nullptr ? "shutdown: run returned, form reference cleared" : "shutdown: run returned, form reference kept");
    return 0;
}
