// Loads each library named on the command line by its bare name, as
// LoadLibraryW searches for it by default, and prints the name with the
// path of the module it got (nothing after the name where none loaded):
// the DLL planting test's witness that a DLL beside the program is found.
#include <windows.h>

#include <cwchar>

int wmain(int count, wchar_t** names) {
    for (int i = 1; i < count; ++i) {
        const HMODULE library = LoadLibraryW(names[i]);
        wchar_t path[MAX_PATH] = L"";
        if (library != nullptr) GetModuleFileNameW(library, path, MAX_PATH);
        std::wprintf(L"%ls %ls\n", names[i], path);
    }
    return 0;
}
