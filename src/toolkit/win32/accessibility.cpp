// What a screen reader is told on Win32, by Dynamic Annotation: the system
// builds the accessible object of every window (the standard proxy of an
// EDIT, a BUTTON, a STATIC), and the annotation service replaces single
// properties of it (name, description, role) with the layer's. The service
// is a COM object of oleacc, created on the GUI thread when a reader first
// asks one of the annotated windows for its object (WM_GETOBJECT): starting
// COM and loading oleacc and oleaut32 is a large part of the start-up under
// Wine, and a program that no reader reads never needs them. Until then the
// annotations are kept here, and the service gets them all before the
// window answers that first question.
#include "toolkit/win32/accessibility.h"
#include "toolkit/win32/api.h"
#include "toolkit/win32/child_control.h"
#include "toolkit/win32/system_function.h"
#include "toolkit/win32/widget_set.h"

#include <commctrl.h>

#include "toolkit/win32/window.h"

#include <vector>

// The GUIDs of oleacc's declarations, defined in this file: the program
// links neither oleacc nor ole32, the service comes through COM.
#include <initguid.h>
#include <oleacc.h>

namespace toolkit::win32 {

namespace {

// What one window is to be told once the service runs; an empty text is no annotation.
struct Kept {
    HWND window;
    bool watched;  // subclassed here to see the first WM_GETOBJECT
    std::wstring name;
    std::wstring description;
    bool staticText = false;
    bool politeLiveRegion = false;
};

struct Services {
    bool comStarted = false;
    bool started = false;  // the service was asked for (it may be missing)
    IAccPropServices* annotations = nullptr;
    std::vector<Kept> kept;  // before the service starts
};

Services services;

// UI Automation's LiveSetting (UIA_LiveSettingPropertyId), annotated by its
// GUID as oleacc allows since Windows 8.
constexpr MSAAPROPID kLiveSetting = {0xc12bcd8e, 0x2a8e, 0x4950, {0x8a, 0xe7, 0x36, 0x25, 0x11, 0x1d, 0x58, 0xeb}};

// The subclass that waits for a reader's first question to an annotated window.
constexpr UINT_PTR kWatchId = 0x48414131;  // distinct from the controls' own subclass

const MSAAPROPID& PropertyId(Annotation what) {
    switch (what) {
        case Annotation::Name: return PROPID_ACC_NAME;
        case Annotation::Description: return PROPID_ACC_DESCRIPTION;
    }
    return PROPID_ACC_NAME;
}

void SetText(HWND window, const MSAAPROPID& id, const std::wstring& text) {
    if (text.empty()) {
        services.annotations->ClearHwndProps(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &id, 1);
    } else {
        services.annotations->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, id, text.c_str());
    }
}

void SetNumber(HWND window, const MSAAPROPID& id, LONG number) {
    VARIANT value{};
    value.vt = VT_I4;
    value.lVal = number;
    services.annotations->SetHwndProp(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, id, value);
}

LRESULT CALLBACK Watch(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR);

Kept* Find(HWND window) {
    for (Kept& kept : services.kept) if (kept.window == window) return &kept;
    return nullptr;
}

// The window's record, made the first time. A control or a form tells of
// WM_GETOBJECT itself (AccessibleObjectAsked); another window (the error
// box's) is watched for it here.
Kept& Keep(HWND window) {
    if (Kept* kept = Find(window)) return *kept;
    const bool watched = ChildControl::FromHandle(window) == nullptr && FormWindow::FromHandle(window) == nullptr &&
                         SetWindowSubclass(window, Watch, kWatchId, 0);
    return services.kept.emplace_back(Kept{window, watched, {}, {}, false, false});
}

void Forget(HWND window) {
    std::erase_if(services.kept, [window](const Kept& kept) {
        if (kept.window != window) return false;
        if (kept.watched) RemoveWindowSubclass(window, Watch, kWatchId);
        return true;
    });
}

// COM's functions, from ole32 loaded when the service starts: imported,
// ole32 (with combase and rpcrt4) would be loaded and started with the
// program, before its window shows.
struct Com {
    HMODULE module = nullptr;
    HRESULT(WINAPI* initialize)(void*, DWORD) = nullptr;
    HRESULT(WINAPI* create)(REFCLSID, IUnknown*, DWORD, REFIID, void**) = nullptr;
    void(WINAPI* uninitialize)() = nullptr;
};

Com com;

template <typename Function>
void Find(Function& function, const char* name) {
    function = SystemFunction<Function>(com.module, name);
}

bool LoadCom() {
    com.module = SystemLibrary(L"ole32.dll");
    if (com.module == nullptr) return false;
    Find(com.initialize, "CoInitializeEx");
    Find(com.create, "CoCreateInstance");
    Find(com.uninitialize, "CoUninitialize");
    return com.initialize != nullptr && com.create != nullptr && com.uninitialize != nullptr;
}

// Starts the service and hands it what was kept; once, on the GUI thread.
void StartService() {
    if (services.started) return;
    services.started = true;
    std::vector<Kept> kept = std::move(services.kept);
    services.kept.clear();
    for (const Kept& record : kept) {
        if (record.watched) RemoveWindowSubclass(record.window, Watch, kWatchId);
    }
    if (!LoadCom()) return;
    // The apartment of the GUI thread; a program that has one already keeps it.
    const HRESULT started = com.initialize(nullptr, COINIT_APARTMENTTHREADED);
    services.comStarted = SUCCEEDED(started);
    void* annotations = nullptr;
    if (FAILED(com.create(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices, &annotations))) {
        return;
    }
    services.annotations = static_cast<IAccPropServices*>(annotations);
    for (const Kept& record : kept) {
        if (!IsWindow(record.window)) continue;
        if (record.staticText) SetNumber(record.window, PROPID_ACC_ROLE, ROLE_SYSTEM_STATICTEXT);
        if (!record.name.empty()) SetText(record.window, PROPID_ACC_NAME, record.name);
        if (!record.description.empty()) SetText(record.window, PROPID_ACC_DESCRIPTION, record.description);
        if (record.politeLiveRegion) SetNumber(record.window, kLiveSetting, 1);  // LiveSetting Polite
    }
}

// A reader asks the window for its object: the service starts first, so
// that the object the system then builds carries the annotations. A window
// destroyed before that is forgotten.
LRESULT CALLBACK Watch(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
    if (message == WM_GETOBJECT) {
        Guarded([] {
            StartService();
            return LRESULT{0};
        });
    } else if (message == WM_NCDESTROY) {
        Forget(window);
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace

void StartAccessibility() { services = {}; }

void AccessibleObjectAsked() { StartService(); }

void StopAccessibility() {
    for (const Kept& kept : services.kept) {
        if (kept.watched) RemoveWindowSubclass(kept.window, Watch, kWatchId);
    }
    if (services.annotations != nullptr) services.annotations->Release();
    if (services.comStarted) com.uninitialize();
    services = {};
}

void Annotate(HWND window, Annotation what, const std::string& text) { Annotate(window, what, Widen(text)); }

void Annotate(HWND window, Annotation what, const std::wstring& text) {
    if (window == nullptr) return;
    if (!services.started) {
        Kept& kept = Keep(window);
        (what == Annotation::Name ? kept.name : kept.description) = text;
        return;
    }
    if (services.annotations != nullptr) SetText(window, PropertyId(what), text);
}

void AnnotateAsStaticText(HWND window) {
    if (window == nullptr) return;
    if (!services.started) {
        Keep(window).staticText = true;
        return;
    }
    if (services.annotations != nullptr) SetNumber(window, PROPID_ACC_ROLE, ROLE_SYSTEM_STATICTEXT);
}

void ClearAnnotations(HWND window) {
    if (!services.started) {
        Forget(window);
        return;
    }
    if (services.annotations == nullptr) return;
    const MSAAPROPID ids[] = {PROPID_ACC_NAME, PROPID_ACC_DESCRIPTION, PROPID_ACC_ROLE, kLiveSetting};
    services.annotations->ClearHwndProps(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, ids, 4);
}

void NotifyNameChanged(HWND window) {
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, window, OBJID_CLIENT, CHILDID_SELF);
}

void NotifyLiveRegionChanged(HWND window) {
    // Polite, so that a reader speaks the window's name on the event and does not cut in.
    // EVENT_OBJECT_LIVEREGIONCHANGED, which Windows before 8 does not know and passes by.
    static constexpr DWORD kLiveRegionChanged = 0x8019;
    if (!services.started) {
        Keep(window).politeLiveRegion = true;
    } else if (services.annotations != nullptr) {
        SetNumber(window, kLiveSetting, 1);  // LiveSetting Polite
    }
    NotifyWinEvent(kLiveRegionChanged, window, OBJID_CLIENT, CHILDID_SELF);
}

}  // namespace toolkit::win32
