/*
 * Answers UI Automation clients, such as screen readers, about one edit and tells them when its
 * text, caret, selection or focus changes. EditAutomation belongs to the edit's side: Answer makes
 * a single EditProvider at the first request for the window's root object, and Changed and
 * FocusCame raise events on it from then on. The provider keeps no copy of the text or the
 * selection, but asks the EditAutomationSource afresh at each call and hands out text ranges that
 * reach the source through it. Clients may hold references to the provider after the edit has
 * gone, so EditAutomation's destructor detaches it from the source before giving up its own
 * reference.
 */
#include "toolkit/win32/edit_uia_provider.h"

#include <string>

#include "toolkit/win32/edit_uia_text_range.h"
#include "toolkit/win32/uia_core.h"

namespace toolkit::win32 {

// The answer to questions that need the source once Detach has cleared it.
constexpr HRESULT kGone = uia::kElementNotAvailable;

// The edit's element: the simple provider of its window, which UI Automation
// joins with what it knows of the window itself (place, focus, enabled,
// class name), and its Value and Text patterns.
class EditProvider final : public IRawElementProviderSimple,
                           public uia::IValueProvider,
                           public uia::ITextProvider2,
                           private TextRangeOwner {
public:
    explicit EditProvider(EditAutomationSource& source) : source_(&source) {}
    EditProvider(const EditProvider&) = delete;
    EditProvider& operator=(const EditProvider&) = delete;

    // The edit is going: every later question is answered with "not available".
    void Detach() { source_ = nullptr; }
    IRawElementProviderSimple* Simple() { return this; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        // Each interface base carries its own IUnknown, so the casts matter: IUnknown is always
        // given out through the IRawElementProviderSimple base, because COM compares objects by
        // that pointer and it must be the same at every query.
        if (object == nullptr) return E_POINTER;
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IRawElementProviderSimple)) {
            *object = static_cast<IRawElementProviderSimple*>(this);
        } else if (IsEqualIID(id, uia::kIID_IValueProvider)) {
            *object = static_cast<uia::IValueProvider*>(this);
        } else if (IsEqualIID(id, uia::kIID_ITextProvider) || IsEqualIID(id, uia::kIID_ITextProvider2)) {
            *object = static_cast<uia::ITextProvider2*>(this);
        } else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is used as the decrement returned it; reading references_ again could touch an
        // object that another release has already deleted. The private destructor leaves this as
        // the way the object ends.
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    // IRawElementProviderSimple. Called on the edit's thread: the provider
    // does not ask for COM's threading, so UI Automation brings every call
    // to the thread of the window that returned it.
    HRESULT STDMETHODCALLTYPE get_ProviderOptions(enum ProviderOptions* options) override {
        // Needs nothing of the source, so the answer is the same after Detach.
        if (options == nullptr) return E_POINTER;
        *options = ProviderOptions_ServerSideProvider;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetPatternProvider(PATTERNID pattern, IUnknown** provider) override {
        if (provider == nullptr) return E_POINTER;
        *provider = nullptr;
        // The result is cleared before this test, so that a client sees null with the failure. The
        // same order is kept in the other methods that return a pointer.
        if (source_ == nullptr) return kGone;
        if (pattern == UIA_ValuePatternId) *provider = static_cast<uia::IValueProvider*>(this);
        if (pattern == UIA_TextPatternId || pattern == uia::kTextPattern2Id) *provider = static_cast<uia::ITextProvider2*>(this);
        // The reference is counted through the interface handed out, but all the bases share
        // references_. A pattern the edit does not have leaves null with S_OK, which is how UI
        // Automation is told that it is not supported.
        if (*provider != nullptr) (*provider)->AddRef();
        return S_OK;
    }

    // What the window does not tell of itself; the rest (VT_EMPTY) is the window's.
    HRESULT STDMETHODCALLTYPE GetPropertyValue(PROPERTYID property, VARIANT* value) override {
        if (value == nullptr) return E_POINTER;
        value->vt = VT_EMPTY;
        if (source_ == nullptr) return kGone;
        switch (property) {
            case UIA_ControlTypePropertyId:
                value->vt = VT_I4;
                value->lVal = uia::kEditControlTypeId;
                return S_OK;
            // An empty name leaves the value VT_EMPTY, so that the window's own name, if UI
            // Automation finds one, is used instead.
            case UIA_NamePropertyId: return String(source_->AutomationName(), value);
            case UIA_HelpTextPropertyId: return String(source_->AutomationHelp(), value);
            case UIA_IsPasswordPropertyId:
            case UIA_IsKeyboardFocusablePropertyId:
            case UIA_HasKeyboardFocusPropertyId: {
                const bool yes = property == UIA_IsKeyboardFocusablePropertyId ||
                                 (property == UIA_HasKeyboardFocusPropertyId && source_->AutomationFocused());
                value->vt = VT_BOOL;
                value->boolVal = yes ? VARIANT_TRUE : VARIANT_FALSE;
                return S_OK;
            }
            default: return S_OK;
        }
    }

    HRESULT STDMETHODCALLTYPE get_HostRawElementProvider(IRawElementProviderSimple** host) override {
        if (host == nullptr) return E_POINTER;
        *host = nullptr;
        if (source_ == nullptr) return kGone;
        // The host provider stands for the window itself; through it UI Automation adds what this
        // element leaves unanswered.
        return Uia().hostProviderFromHwnd(source_->AutomationWindow(), host);
    }

    // IValueProvider: the text, as WM_SETTEXT sets it (the system's edit's provider does the same).
    HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR text) override {
        if (source_ == nullptr) return kGone;
        const HWND window = source_->AutomationWindow();
        // Refused before anything is sent: WM_SETTEXT is a program's way to set a text, and a
        // system edit takes it even while read-only or disabled.
        if (source_->AutomationReadOnly() || !IsWindowEnabled(window)) {
            return uia::kElementNotEnabled;
        }
        SendMessageW(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text != nullptr ? text : L""));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_Value(BSTR* text) override {
        if (text == nullptr) return E_POINTER;
        *text = nullptr;
        if (source_ == nullptr) return kGone;
        // The length goes along with the pointer, so the copy does not depend on a terminating
        // null. The cast is between two 16-bit code unit types.
        const std::u16string& value = source_->AutomationText();
        *text = Uia().allocateString(reinterpret_cast<const OLECHAR*>(value.data()), static_cast<UINT>(value.size()));
        return *text != nullptr ? S_OK : E_OUTOFMEMORY;
    }
    HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* readOnly) override {
        if (readOnly == nullptr) return E_POINTER;
        *readOnly = FALSE;
        if (source_ == nullptr) return kGone;
        *readOnly = source_->AutomationReadOnly() ? TRUE : FALSE;
        return S_OK;
    }

    // ITextProvider: the selection, or the caret's empty range without one.
    HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY** ranges) override {
        if (ranges == nullptr) return E_POINTER;
        *ranges = nullptr;
        if (source_ == nullptr) return kGone;
        // The anchor may lie after the caret, but a range runs forwards: anchor 7 and caret 3 give
        // 3 to 7. When both are 5, the range is 5 to 5, the caret's empty one.
        const int anchor = source_->AutomationAnchor(), caret = source_->AutomationCaret();
        return OneRange(std::min(anchor, caret), std::max(anchor, caret), ranges);
    }
    HRESULT STDMETHODCALLTYPE GetVisibleRanges(SAFEARRAY** ranges) override {
        if (ranges == nullptr) return E_POINTER;
        *ranges = nullptr;
        if (source_ == nullptr) return kGone;
        const auto [first, last] = VisiblePositions(*source_);
        return OneRange(first, last, ranges);
    }
    // The edit has no children.
    HRESULT STDMETHODCALLTYPE RangeFromChild(IRawElementProviderSimple*, uia::ITextRangeProvider** range) override {
        if (range != nullptr) *range = nullptr;
        return E_INVALIDARG;
    }
    // The empty range nearest a point on the screen.
    HRESULT STDMETHODCALLTYPE RangeFromPoint(uia::UiaPoint point, uia::ITextRangeProvider** range) override {
        if (range == nullptr) return E_POINTER;
        *range = nullptr;
        if (source_ == nullptr) return kGone;
        // Screen coordinates come as doubles and lose their fraction here: 103.8 becomes 103.
        // ScreenToClient then makes them relative to the edit, as PositionAtPoint expects.
        POINT client{static_cast<LONG>(point.x), static_cast<LONG>(point.y)};
        ScreenToClient(source_->AutomationWindow(), &client);
        const int at = source_->PositionAtPoint(client);
        *range = NewTextRange(*this, at, at);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_DocumentRange(uia::ITextRangeProvider** range) override {
        if (range == nullptr) return E_POINTER;
        *range = nullptr;
        if (source_ == nullptr) return kGone;
        *range = NewTextRange(*this, 0, static_cast<int>(source_->AutomationText().size()));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE get_SupportedTextSelection(uia::SupportedTextSelection* supported) override {
        if (supported == nullptr) return E_POINTER;
        *supported = uia::SupportedTextSelection_Single;
        return S_OK;
    }

    // ITextProvider2: no annotations; the caret's empty range, active while the edit has the focus.
    HRESULT STDMETHODCALLTYPE RangeFromAnnotation(IRawElementProviderSimple*, uia::ITextRangeProvider** range) override {
        if (range != nullptr) *range = nullptr;
        return E_INVALIDARG;
    }
    HRESULT STDMETHODCALLTYPE GetCaretRange(BOOL* active, uia::ITextRangeProvider** range) override {
        // Both pointers are tested before either is written, so a failing call changes nothing.
        if (active == nullptr || range == nullptr) return E_POINTER;
        *active = FALSE;
        *range = nullptr;
        if (source_ == nullptr) return kGone;
        *active = source_->AutomationFocused() ? TRUE : FALSE;
        // The caret's end of a selection, not the whole of it: with anchor 2 and caret 6 the range
        // is 6 to 6.
        const int caret = source_->AutomationCaret();
        *range = NewTextRange(*this, caret, caret);
        return S_OK;
    }

private:
    ~EditProvider() = default;

    // TextRangeOwner
    EditAutomationSource* Source() const override { return source_; }
    IRawElementProviderSimple* Element() override { return this; }

    // Wraps one range in an array of one element, as the two methods that answer with several
    // ranges must. On failure *ranges is null and nothing is left for the caller to free.
    HRESULT OneRange(int start, int end, SAFEARRAY** ranges) {
        *ranges = Uia().createVector(VT_UNKNOWN, 0, 1);
        if (*ranges == nullptr) return E_OUTOFMEMORY;
        uia::ITextRangeProvider* range = NewTextRange(*this, start, end);
        LONG index = 0;
        // The array takes its own reference.
        const HRESULT put = Uia().putElement(*ranges, &index, static_cast<IUnknown*>(range));
        // Gives up the reference NewTextRange returned, whether or not the array took the range;
        // after a successful put the array's reference keeps it alive.
        range->Release();
        if (FAILED(put)) {
            Uia().destroyArray(*ranges);
            *ranges = nullptr;
        }
        return put;
    }

    // Expects value to be VT_EMPTY already. The type is set to VT_BSTR only once the string
    // exists, so a failed allocation never leaves a variant that claims to hold one.
    static HRESULT String(const std::wstring& text, VARIANT* value) {
        if (text.empty()) return S_OK;
        value->bstrVal = Uia().allocateString(text.data(), static_cast<UINT>(text.size()));
        if (value->bstrVal == nullptr) return E_OUTOFMEMORY;
        value->vt = VT_BSTR;
        return S_OK;
    }

    // Not owned. Null from Detach on, so it must be tested before each use, also by whoever gets
    // it from Source().
    EditAutomationSource* source_;
    // Starts at one for the maker: EditAutomation holds that reference in provider_ and releases
    // it in its destructor.
    LONG references_ = 1;
};

EditAutomation::~EditAutomation() {
    // Set first, because the calls below go out to UI Automation: should a request reach Answer
    // meanwhile, it returns 0 instead of making a second provider for an edit that is closing.
    closing_ = true;
    EditProvider* provider = provider_;
    provider_ = nullptr;
    if (provider == nullptr) return;
    // Cut off before UI Automation is told, so that a question arriving during the calls below no
    // longer reaches the source.
    provider->Detach();
    const UiaCore& core = Uia();
    // UI Automation lets go of what it kept for the window's events, and
    // clients of the element learn that it is gone.
    core.returnRawElementProvider(source_.AutomationWindow(), 0, 0, nullptr);
    // Tested for null, as not every system has this function.
    if (core.disconnectProvider != nullptr) core.disconnectProvider(provider->Simple());
    // Comes last, since the calls above still use the provider. It is deleted here only if no
    // client holds a reference.
    provider->Release();
}

LRESULT EditAutomation::Answer(WPARAM wParam, LPARAM lParam) {
    // Object ids are signed 32-bit numbers, so the parameter is narrowed before it is compared.
    if (static_cast<LONG>(lParam) != uia::kRootObjectId || closing_) return 0;
    const UiaCore& core = Uia();
    if (!core.Loaded()) return 0;
    if (provider_ == nullptr) {
        provider_ = new EditProvider(source_);
        // The starting point for Changed: moves made before there was a provider are not reported
        // later.
        anchor_ = source_.AutomationAnchor();
        caret_ = source_.AutomationCaret();
    }
    return core.returnRawElementProvider(source_.AutomationWindow(), wParam, lParam, provider_->Simple());
}

void EditAutomation::Changed(bool textChanged) {
    if (provider_ == nullptr) return;
    const int anchor = source_.AutomationAnchor(), caret = source_.AutomationCaret();
    // Anchor and caret are compared separately, so a selection from 2 to 5 whose ends change
    // places counts as moved, although its range is the same.
    const bool moved = anchor != anchor_ || caret != caret_;
    // Stored before the events are raised, so that a call of Changed from within one does not
    // report the same move again.
    anchor_ = anchor;
    caret_ = caret;
    if (textChanged) {
        RaiseValueChanged();
        Raise(uia::kTextChangedEventId);
    }
    if (moved) Raise(uia::kTextSelectionChangedEventId);
}

void EditAutomation::FocusCame() { Raise(uia::kFocusChangedEventId); }

// The Value pattern's value, for a client that follows values rather than
// text; the old value is not kept (a client that needs it has read it).
void EditAutomation::RaiseValueChanged() const {
    // Tested before the text is copied: without listeners, a change costs no allocation.
    if (provider_ == nullptr || !Uia().Listening()) return;
    const std::u16string& text = source_.AutomationText();
    VARIANT before{}, after{};
    before.vt = VT_EMPTY;
    after.vt = VT_BSTR;
    after.bstrVal = Uia().allocateString(reinterpret_cast<const OLECHAR*>(text.data()), static_cast<UINT>(text.size()));
    // Without memory only this event is dropped; Changed still raises the text event after it.
    if (after.bstrVal == nullptr) return;
    Uia().raisePropertyChanged(provider_->Simple(), UIA_ValueValuePropertyId, before, after);
    // The string stays this method's own and is freed once the event has been raised.
    Uia().freeString(after.bstrVal);
}

void EditAutomation::Raise(int event) const {
    // Before the first request there is no element to name as the event's sender, so FocusCame may
    // be called at any time.
    if (provider_ == nullptr || !Uia().Listening()) return;
    Uia().raiseAutomationEvent(provider_->Simple(), event);
}

}  // namespace toolkit::win32
