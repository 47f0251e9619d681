// What a screen reader is told on Win32, by Dynamic Annotation: the system
// builds the accessible object of every window (the standard proxy of an
// EDIT, a BUTTON, a STATIC), and the annotation service replaces single
// properties of it (name, description, role) with the layer's. The service
// is a COM object of oleacc, created once on the GUI thread.
#include "toolkit/win32/common.h"

// The GUIDs of oleacc's declarations, defined in this file: the program
// does not link oleacc, the service comes through COM (ole32).
#include <initguid.h>
#include <oleacc.h>

namespace toolkit::win32 {

namespace {

struct Services {
    bool comStarted = false;
    IAccPropServices* annotations = nullptr;
};

Services services;

const MSAAPROPID& PropertyId(Annotation what) {
    switch (what) {
        case Annotation::Name: return PROPID_ACC_NAME;
        case Annotation::Description: return PROPID_ACC_DESCRIPTION;
    }
    return PROPID_ACC_NAME;
}

}  // namespace

void StartAccessibility() {
    // The apartment of the GUI thread; a program that has one already keeps it.
    const HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    services.comStarted = SUCCEEDED(started);
    void* annotations = nullptr;
    if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
                                   &annotations))) {
        services.annotations = static_cast<IAccPropServices*>(annotations);
    }
}

void StopAccessibility() {
    if (services.annotations != nullptr) services.annotations->Release();
    if (services.comStarted) CoUninitialize();
    services = {};
}

void Annotate(HWND window, Annotation what, const std::string& text) {
    if (services.annotations == nullptr) return;
    Annotate(window, what, Widen(text));
}

void Annotate(HWND window, Annotation what, const std::wstring& text) {
    if (services.annotations == nullptr) return;
    const MSAAPROPID& id = PropertyId(what);
    if (text.empty()) {
        services.annotations->ClearHwndProps(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &id, 1);
    } else {
        services.annotations->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, id, text.c_str());
    }
}

void AnnotateAsStaticText(HWND window) {
    if (services.annotations == nullptr) return;
    VARIANT role{};
    role.vt = VT_I4;
    role.lVal = ROLE_SYSTEM_STATICTEXT;
    services.annotations->SetHwndProp(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, PROPID_ACC_ROLE, role);
}

void ClearAnnotations(HWND window) {
    if (services.annotations == nullptr) return;
    const MSAAPROPID ids[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION, PROPID_ACC_ROLE};
    services.annotations->ClearHwndProps(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, ids, 3);
}

void NotifyNameChanged(HWND window) {
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
}

void NotifyLiveRegionChanged(HWND window) {
    // UI Automation's LiveSetting (UIA_LiveSettingPropertyId), annotated by
    // its GUID as oleacc allows since Windows 8: polite, so that a reader
    // speaks the window's name on the event and does not cut in.
    static constexpr MSAAPROPID kLiveSetting = {0xc12bcd8e, 0x2a8e, 0x4950,
                                                {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};
    // EVENT_OBJECT_LIVEREGIONCHANGED, which Windows before 8 does not know and passes by.
    static constexpr DWORD kLiveRegionChanged = 0x8019;
    if (services.annotations != nullptr) {
        VARIANT polite{};
        polite.vt = VT_I4;
        polite.lVal = 1;  // LiveSetting Polite
        services.annotations->SetHwndProp(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, kLiveSetting, polite);
    }
    NotifyWinEvent(kLiveRegionChanged, window, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace toolkit::win32
