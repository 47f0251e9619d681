// A function of a system library looked up at run time, for what the
// program does not import: functions that came with a later Windows (the
// DPI functions), and libraries only some uses need, loaded when first
// needed (ole32 and oleacc for a screen reader, uxtheme for the themed
// frames, usp10 for complex scripts, imm32 for an input method).
//
// Such a library is loaded from the system folder only. Loaded by its bare
// name, Windows would look in the program's own folder first, and the
// program is meant to be started from wherever it is copied (a network
// share, a USB stick), where anyone who can write there could put a
// uxtheme.dll beside it.
#pragma once

#include <windows.h>

#include <cwchar>

namespace toolkit::win32 {

// The system library of that file name ("uxtheme.dll"), from the system
// folder, or nothing where it is missing. LOAD_LIBRARY_SEARCH_SYSTEM32 needs
// Windows 8, or Windows 7 with update KB2533623; a Windows 7 without it
// rejects the flag (ERROR_INVALID_PARAMETER), and the library is loaded by
// its full path in the system folder instead, its own dependencies searched
// from there (LOAD_WITH_ALTERED_SEARCH_PATH), not from the program's folder.
inline HMODULE SystemLibrary(const wchar_t* name) {
    HMODULE library = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (library != nullptr || GetLastError() != ERROR_INVALID_PARAMETER) return library;
    wchar_t path[MAX_PATH];
    const UINT folder = GetSystemDirectoryW(path, MAX_PATH);
    const std::size_t length = std::wcslen(name);
    if (folder == 0 || folder + 1 + length >= MAX_PATH) return nullptr;
    path[folder] = L'\\';
    std::wmemcpy(path + folder + 1, name, length + 1);
    return LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

// The library's function of that name, typed as its declaration, or nothing
// where the library or the function is missing.
template <typename Function>
Function SystemFunction(HMODULE library, const char* name) {
    if (library == nullptr) return nullptr;
    // Through the generic function type, which converts to any other.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(library, name)));
}

// From now on every library that the process loads by its bare name, the
// system's own libraries' loads included, is searched for in the system
// folder only (SetDefaultDllDirectories, where the system has it: Windows 8,
// or 7 with KB2533623). Called first when the Win32 layer starts; the
// program's own loads go through SystemLibrary all the same.
inline void SearchSystemFolderOnly() {
    using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
    const auto setDefault = SystemFunction<SetDefaultDllDirectoriesFunction>(
        GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories");
    if (setDefault != nullptr) setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

}  // namespace toolkit::win32
