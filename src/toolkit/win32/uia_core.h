// The functions of UI Automation's core (uiautomationcore.dll) and of
// oleaut32 that the edit's provider calls, looked up when a client first
// asks an edit for its provider: the program imports neither library, so
// that a session without a UI Automation client never loads them. A test
// puts a table of its own in their place, to take the provider the edit
// hands over and to record the events it raises.
#pragma once

#include "toolkit/win32/uia_declarations.h"

namespace toolkit::win32 {

struct UiaCore {
    // uiautomationcore: the first three are needed, the rest came later or may be missing.
    LRESULT(WINAPI* returnRawElementProvider)(HWND, WPARAM, LPARAM, IRawElementProviderSimple*) = nullptr;
    HRESULT(WINAPI* hostProviderFromHwnd)(HWND, IRawElementProviderSimple**) = nullptr;
    HRESULT(WINAPI* raiseAutomationEvent)(IRawElementProviderSimple*, EVENTID) = nullptr;
    HRESULT(WINAPI* raisePropertyChanged)(IRawElementProviderSimple*, PROPERTYID, VARIANT, VARIANT) = nullptr;
    BOOL(WINAPI* clientsAreListening)() = nullptr;
    HRESULT(WINAPI* disconnectProvider)(IRawElementProviderSimple*) = nullptr;
    HRESULT(WINAPI* reservedNotSupportedValue)(IUnknown**) = nullptr;
    // oleaut32: the strings and arrays the interfaces hand out.
    BSTR(WINAPI* allocateString)(const OLECHAR*, UINT) = nullptr;
    void(WINAPI* freeString)(BSTR) = nullptr;
    SAFEARRAY*(WINAPI* createVector)(VARTYPE, LONG, ULONG) = nullptr;
    HRESULT(WINAPI* putElement)(SAFEARRAY*, LONG*, void*) = nullptr;
    HRESULT(WINAPI* destroyArray)(SAFEARRAY*) = nullptr;

    bool Loaded() const {
        return returnRawElementProvider != nullptr && hostProviderFromHwnd != nullptr &&
               raiseAutomationEvent != nullptr && raisePropertyChanged != nullptr && allocateString != nullptr &&
               freeString != nullptr && createVector != nullptr &&
               putElement != nullptr && destroyArray != nullptr;
    }
    // Whether an event is worth raising: some client listens, where the system can say.
    bool Listening() const { return clientsAreListening == nullptr || clientsAreListening() != FALSE; }
};

// The system's functions, looked up at the first call; or the substitute.
const UiaCore& Uia();
// A test's table in place of the system's, until it passes nullptr.
void SubstituteUia(const UiaCore* substitute);

}  // namespace toolkit::win32
