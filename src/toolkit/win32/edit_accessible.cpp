#include "toolkit/win32/edit_accessible.h"
#include "toolkit/win32/system_function.h"

#include <oleacc.h>

#include <algorithm>
#include <string>
#include <utility>

namespace toolkit::win32 {

namespace {

// oleacc and oleaut32 are loaded when a reader first asks: the program
// imports neither, and a system without them keeps the default object.
struct AccessibilityFunctions {
    using CreateStandard = HRESULT(WINAPI*)(HWND, LONG, REFIID, void**);
    using FromObject = LRESULT(WINAPI*)(REFIID, WPARAM, LPUNKNOWN);
    using AllocateString = BSTR(WINAPI*)(const OLECHAR*, UINT);
    CreateStandard createStandard = nullptr;
    FromObject fromObject = nullptr;
    AllocateString allocateString = nullptr;

    bool Loaded() const { return createStandard != nullptr && fromObject != nullptr && allocateString != nullptr; }
};

const AccessibilityFunctions& Functions() {
    static const AccessibilityFunctions functions = [] {
        AccessibilityFunctions found;
        HMODULE oleacc = SystemLibrary(L"oleacc.dll");
        HMODULE oleaut = SystemLibrary(L"oleaut32.dll");
        found.createStandard = SystemFunction<AccessibilityFunctions::CreateStandard>(oleacc, "CreateStdAccessibleObject");
        found.fromObject = SystemFunction<AccessibilityFunctions::FromObject>(oleacc, "LresultFromObject");
        found.allocateString = SystemFunction<AccessibilityFunctions::AllocateString>(oleaut, "SysAllocStringLen");
        return found;
    }();
    return functions;
}

bool Self(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

// The edit's object: the system's standard client object of the window,
// with the role and value of an edit.
class EditObject final : public IAccessible {
public:
    EditObject(HWND edit, IAccessible* standard, std::wstring name, std::wstring description)
        : edit_(edit), standard_(standard), name_(std::move(name)), description_(std::move(description)) {}
    EditObject(const EditObject&) = delete;
    EditObject& operator=(const EditObject&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (object == nullptr) return E_POINTER;
        if (IsEqualIID(id, __uuidof(IUnknown)) || IsEqualIID(id, __uuidof(IDispatch)) ||
            IsEqualIID(id, __uuidof(IAccessible))) {
            *object = static_cast<IAccessible*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch: not offered, as for the system's own objects through a proxy.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        if (count != nullptr) *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // IAccessible: what makes it an edit.
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
        if (role == nullptr) return E_POINTER;
        if (!Self(child)) return standard_->get_accRole(child, role);
        role->vt = VT_I4;
        role->lVal = ROLE_SYSTEM_TEXT;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
        if (value == nullptr) return E_POINTER;
        *value = nullptr;
        if (!Self(child)) return E_INVALIDARG;
        if (!IsWindow(edit_)) return RPC_E_DISCONNECTED;
        const std::wstring text = Text();
        *value = Functions().allocateString(text.data(), static_cast<UINT>(text.size()));
        return *value != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
        if (!Self(child)) return E_INVALIDARG;
        if (!IsWindow(edit_)) return RPC_E_DISCONNECTED;
        SendMessageW(edit_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(value != nullptr ? value : L""));
        return S_OK;
    }
    // The window's text is the edit's value, not its name: the name is the layer's.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
        if (name == nullptr) return E_POINTER;
        *name = nullptr;
        if (!Self(child)) return standard_->get_accName(child, name);
        return Answer(name_, name);
    }

    // The rest as the system has it for the window.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return standard_->get_accParent(parent); }
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override { return standard_->get_accChildCount(count); }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
        return standard_->get_accChild(child, object);
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
        if (description == nullptr) return E_POINTER;
        *description = nullptr;
        if (!Self(child) || description_.empty()) return standard_->get_accDescription(child, description);
        return Answer(description_, description);
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
        return standard_->get_accState(child, state);
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override { return standard_->get_accHelp(child, help); }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
        return standard_->get_accHelpTopic(file, child, topic);
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
        return standard_->get_accKeyboardShortcut(child, shortcut);
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return standard_->get_accFocus(focus); }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
        return standard_->get_accSelection(selection);
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
        return standard_->get_accDefaultAction(child, action);
    }
    HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override { return standard_->accSelect(flags, child); }
    HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height, VARIANT child) override {
        return standard_->accLocation(left, top, width, height, child);
    }
    HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
        return standard_->accNavigate(direction, start, end);
    }
    HRESULT STDMETHODCALLTYPE accHitTest(long left, long top, VARIANT* child) override {
        return standard_->accHitTest(left, top, child);
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override { return standard_->accDoDefaultAction(child); }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override { return standard_->put_accName(child, name); }

private:
    ~EditObject() { standard_->Release(); }

    // A text of the layer's as the answer; none is S_FALSE, as for a property the object lacks.
    static HRESULT Answer(const std::wstring& text, BSTR* answer) {
        if (text.empty()) return S_FALSE;
        *answer = Functions().allocateString(text.data(), static_cast<UINT>(text.size()));
        return *answer != nullptr ? S_OK : E_OUTOFMEMORY;
    }

    std::wstring Text() const {
        const auto length = static_cast<std::size_t>(SendMessageW(edit_, WM_GETTEXTLENGTH, 0, 0));
        std::wstring text(length + 1, L'\0');
        const auto copied = static_cast<std::size_t>(
            SendMessageW(edit_, WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data())));
        text.resize(std::min(copied, length));
        return text;
    }

    HWND edit_;
    IAccessible* standard_;
    const std::wstring name_;
    const std::wstring description_;
    LONG references_ = 1;
};

}  // namespace

LRESULT EditAccessibleObject(HWND edit, WPARAM wParam, LPARAM lParam, const std::wstring& name,
                             const std::wstring& description) {
    if (static_cast<LONG>(lParam) != OBJID_CLIENT) return 0;
    const AccessibilityFunctions& functions = Functions();
    if (!functions.Loaded()) return 0;
    void* standard = nullptr;
    if (FAILED(functions.createStandard(edit, OBJID_CLIENT, __uuidof(IAccessible), &standard)) || standard == nullptr)
        return 0;
    auto* object = new EditObject(edit, static_cast<IAccessible*>(standard), name, description);
    const LRESULT result = functions.fromObject(__uuidof(IAccessible), wParam, object);
    object->Release();
    return result;
}

}  // namespace toolkit::win32
