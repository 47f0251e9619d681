// The program's entry.
#include "toolkit/application.h"
#include "unit1.h"

using toolkit::Application;

int main() {
    Application->Initialize();
    // Form1 is handed over after Initialize and before Run begins.
    Application->CreateForm(Form1);
    Application->Run();
    return 0;
}
