// The program's resources on Win32: in the executable, found by name.
#include "toolkit/native.h"
#include "toolkit/types.h"
#include "toolkit/win32/api.h"

namespace toolkit::native {

std::string ReadResource(std::string_view name) {
    const std::wstring wideName = win32::Widen(name);
    HRSRC found = FindResourceW(win32::Instance(), wideName.c_str(), MAKEINTRESOURCEW(10));  // RT_RCDATA
    HGLOBAL loaded = found != nullptr ? LoadResource(win32::Instance(), found) : nullptr;
    const void* bytes = loaded != nullptr ? LockResource(loaded) : nullptr;
    // Each step above hands a null on to the next, so a name not found, a failed load and a failed
    // lock all throw here, and found is not null once this line is passed.
    if (bytes == nullptr) throw DescriptionError("there is no resource \"" + std::string(name) + "\"");
    // The length comes from the resource, as its bytes need not end in a null and may hold some.
    return std::string(static_cast<const char*>(bytes), SizeofResource(win32::Instance(), found));
}

}  // namespace toolkit::native
