/*
 * Hands out the table of UI Automation and oleaut32 functions, filled by name at the first call of
 * Uia() that finds no substitute set.
 */
#include "toolkit/win32/uia_core.h"

#include "toolkit/win32/system_function.h"

namespace toolkit::win32 {

namespace {

const UiaCore* substitute = nullptr;

// The pointer type is deduced from the field, so a name has to be paired with the field of its own
// signature; the compiler cannot check that.
template <typename Function>
void Find(Function& function, HMODULE library, const char* name) {
    function = SystemFunction<Function>(library, name);
}

UiaCore SystemUia() {
    UiaCore core;
    HMODULE automation = SystemLibrary(L"uiautomationcore.dll");
    Find(core.returnRawElementProvider, automation, "UiaReturnRawElementProvider");
    Find(core.hostProviderFromHwnd, automation, "UiaHostProviderFromHwnd");
    Find(core.raiseAutomationEvent, automation, "UiaRaiseAutomationEvent");
    Find(core.raisePropertyChanged, automation, "UiaRaiseAutomationPropertyChangedEvent");
    Find(core.clientsAreListening, automation, "UiaClientsAreListening");
    Find(core.disconnectProvider, automation, "UiaDisconnectProvider");
    Find(core.reservedNotSupportedValue, automation, "UiaGetReservedNotSupportedValue");
    HMODULE automationStrings = SystemLibrary(L"oleaut32.dll");
    Find(core.allocateString, automationStrings, "SysAllocStringLen");
    Find(core.freeString, automationStrings, "SysFreeString");
    Find(core.createVector, automationStrings, "SafeArrayCreateVector");
    Find(core.putElement, automationStrings, "SafeArrayPutElement");
    Find(core.destroyArray, automationStrings, "SafeArrayDestroy");
    return core;
}

}  // namespace

const UiaCore& Uia() {
    // Asked before the static is made, so that a substitute set early enough keeps the system's
    // libraries from being looked up.
    if (substitute != nullptr) return *substitute;
    static const UiaCore core = SystemUia();
    return core;
}

// Only the pointer is kept, so the table must live until another one or nullptr replaces it.
void SubstituteUia(const UiaCore* table) { substitute = table; }

}  // namespace toolkit::win32
