// The layer's edit as UI Automation reads it, in process: the edit on a form
// of its own, its provider taken as the system would take it (WM_GETOBJECT
// for UiaRootObjectId, through a table of UI Automation's functions that
// records what the edit hands over and the events it raises), and its
// answers compared after each step with what the edit itself says through
// the system EDIT's messages (WM_GETTEXT, EM_GETSEL, EM_POSFROMCHAR) and
// with the step's expected state. Run on a Wine desktop, whose Wine has no
// UI Automation client to ask.
#include "toolkit/win32/api.h"  // first: <windows.h> as the back end has it
#include "toolkit/win32/window.h"
#include "toolkit/win32/uia_core.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../tests/test_form.h"

namespace toolkit::win32 {
namespace {

using uia::ITextRangeProvider;

// What the edit handed to UI Automation and raised, as the recording table saw it.
struct Recorded {
    // Holds one reference, taken in RecordProvider and given back in TearDown. Resetting the
    // record alone does not release it, so TearDown has to run before the next SetUp assigns a
    // fresh Recorded.
    IRawElementProviderSimple* provider = nullptr;
    // In the order raised, since the scenarios compare the whole sequence and not just the number
    // of each event.
    std::vector<EVENTID> events;
    std::vector<std::wstring> values;  // of the Value pattern's value-changed events
    int windowsLetGo = 0;  // UiaReturnRawElementProvider(window, 0, 0, nullptr)
    int disconnected = 0;
};
// Global because the table's entries are plain function pointers that carry no context. Each test
// therefore starts by resetting it, or it would read the events and counts of the test before.
Recorded recorded;

// Plays UiaReturnRawElementProvider. A null provider with both parameters zero is the window's
// farewell and is counted; a real provider answers 1, the non-zero result that SetUp then looks
// for as the reply to WM_GETOBJECT.
LRESULT WINAPI RecordProvider(HWND, WPARAM wParam, LPARAM lParam, IRawElementProviderSimple* provider) {
    if (provider == nullptr) {
        if (wParam == 0 && lParam == 0) ++recorded.windowsLetGo;
        return 0;
    }
    // Only the first provider is kept, so a repeated question adds no second reference. The AddRef
    // is needed because the tests use the pointer long after the message has returned, in one case
    // after the edit itself is destroyed.
    if (recorded.provider == nullptr) {
        provider->AddRef();
        recorded.provider = provider;
    }
    return 1;
}
// Succeeds with no host provider, so nothing the tests read can come from a default provider for
// the window.
HRESULT WINAPI NoHost(HWND, IRawElementProviderSimple** host) {
    *host = nullptr;
    return S_OK;
}
// The provider is compared by pointer, so an event raised on a different object than the one first
// handed over fails here, at the moment it is raised.
HRESULT WINAPI RecordEvent(IRawElementProviderSimple* provider, EVENTID event) {
    EXPECT_EQ(provider, recorded.provider) << "an event raised for another element";
    recorded.events.push_back(event);
    return S_OK;
}
HRESULT WINAPI RecordPropertyChanged(IRawElementProviderSimple* provider, PROPERTYID property, VARIANT before,
                                     VARIANT after) {
    EXPECT_EQ(provider, recorded.provider) << "a property of another element";
    EXPECT_EQ(property, UIA_ValueValuePropertyId);
    EXPECT_EQ(before.vt, VT_EMPTY);
    EXPECT_EQ(after.vt, VT_BSTR);
    // The type is checked again because EXPECT_EQ does not stop the function, and bstrVal means
    // something only for VT_BSTR. The string is copied by its stored length, so the record does
    // not depend on how long the caller keeps its BSTR.
    if (after.vt == VT_BSTR) recorded.values.emplace_back(after.bstrVal, SysStringLen(after.bstrVal));
    return S_OK;
}
// Someone is always listening, so an edit that asks before raising an event has no ground here to
// keep silent.
BOOL WINAPI Listening() { return TRUE; }
HRESULT WINAPI RecordDisconnect(IRawElementProviderSimple*) {
    ++recorded.disconnected;
    return S_OK;
}

// The calls that would reach UI Automation are recorders, while strings and arrays come from the
// real OLE Automation functions. That is why Take, TakeRanges and TakeDoubles can free what the
// provider allocates with SysFreeString and SafeArrayDestroy.
UiaCore RecordingUia() {
    UiaCore core;
    core.returnRawElementProvider = RecordProvider;
    core.hostProviderFromHwnd = NoHost;
    core.raiseAutomationEvent = RecordEvent;
    core.raisePropertyChanged = RecordPropertyChanged;
    core.clientsAreListening = Listening;
    core.disconnectProvider = RecordDisconnect;
    core.allocateString = SysAllocStringLen;
    core.freeString = SysFreeString;
    core.createVector = SafeArrayCreateVector;
    core.putElement = SafeArrayPutElement;
    core.destroyArray = SafeArrayDestroy;
    return core;
}

constexpr EVENTID kText = uia::kTextChangedEventId;
constexpr EVENTID kSelection = uia::kTextSelectionChangedEventId;
constexpr EVENTID kFocus = uia::kFocusChangedEventId;

// Copies unit by unit. On Windows wchar_t is 16 bits wide, so a surrogate pair stays two units and
// positions count the same in both string types.
std::wstring W(const std::u16string& text) { return {text.begin(), text.end()}; }

// A COM pointer of the test's, released at the end of its scope.
template <typename Interface>
struct Held {
    Interface* p = nullptr;
    Held() = default;
    // Takes over the reference the caller already owns, without an AddRef; wrapping a borrowed
    // pointer would release it once too often.
    explicit Held(Interface* given) : p(given) {}
    // Not copyable, since two holders of one pointer would each release the same reference.
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() {
        if (p != nullptr) p->Release();
    }
    Interface* operator->() const { return p; }
    // Gives the address of the inner pointer, for out parameters. It does not release what is
    // already held, so it is for a Held that is still empty.
    Interface** operator&() { return &p; }
};

// Takes ownership of the BSTR and frees it. A null BSTR counts as the empty string, and the length
// comes from SysStringLen, so a zero unit inside the text would not cut it short.
std::wstring Take(BSTR text) {
    std::wstring taken = text != nullptr ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return taken;
}

// The ranges of a SAFEARRAY the provider handed out, taken over.
std::vector<ITextRangeProvider*> TakeRanges(SAFEARRAY* array) {
    // The caller owns a reference to each range returned and has to release it; the array itself
    // is used up here. A null array gives an empty vector.
    std::vector<ITextRangeProvider*> ranges;
    if (array == nullptr) return ranges;
    // With these starting bounds the loop runs zero times if either bound cannot be read.
    LONG low = 0, high = -1;
    SafeArrayGetLBound(array, 1, &low);
    SafeArrayGetUBound(array, 1, &high);
    for (LONG index = low; index <= high; ++index) {
        IUnknown* element = nullptr;
        // SafeArrayGetElement adds a reference to the interface it copies out, and QueryInterface
        // adds another for the range. The first is released below, the second goes to the caller,
        // and destroying the array drops the array's own.
        SafeArrayGetElement(array, &index, &element);
        void* range = nullptr;
        if (element != nullptr && SUCCEEDED(element->QueryInterface(uia::kIID_ITextRangeProvider, &range))) {
            ranges.push_back(static_cast<ITextRangeProvider*>(range));
        }
        if (element != nullptr) element->Release();
    }
    SafeArrayDestroy(array);
    return ranges;
}

std::vector<double> TakeDoubles(SAFEARRAY* array) {
    std::vector<double> values;
    if (array == nullptr) return values;
    LONG low = 0, high = -1;
    SafeArrayGetLBound(array, 1, &low);
    SafeArrayGetUBound(array, 1, &high);
    for (LONG index = low; index <= high; ++index) {
        double value = 0;
        SafeArrayGetElement(array, &index, &value);
        values.push_back(value);
    }
    SafeArrayDestroy(array);
    return values;
}

// A half-open stretch of UTF-16 code units: {1, 4} covers units 1, 2 and 3, and equal ends stand
// for a caret or an empty range.
struct Span {
    int start, end;
    friend bool operator==(const Span&, const Span&) = default;
};
std::ostream& operator<<(std::ostream& out, const Span& span) {
    return out << "[" << span.start << ", " << span.end << ")";
}

// The widget set, once for the whole program.
void StartWidgetSetOnce() {
    // The initialiser of a function's static runs on the first call only, so the fixtures and the
    // tests without one can all call this in whatever order they run.
    static const bool started = [] {
        native::StartWidgetSet("edit_uia_provider_test");
        return true;
    }();
    static_cast<void>(started);
}

// Keeps two views of one edit: its window, asked through messages, and its provider, asked through
// the UI Automation interfaces. The helpers of the two groups return the same types, wstring and
// Span, so a test can compare the answers directly. Nothing here pumps messages; each action is
// sent and is finished when the call returns.
class EditUiaProviderTest : public testing::Test {
protected:
    static void SetUpTestSuite() { StartWidgetSetOnce(); }

    void SetUp() override {
        // The record is cleared and the table put in place before the form exists, so that
        // whatever the edit calls from its creation on goes to the recorders.
        recorded = {};
        table_ = RecordingUia();
        SubstituteUia(&table_);
        form_ = std::make_unique<TTestForm>(R"({"class": "TTestForm", "properties": {"Width": 320, "Height": 120}, "controls": [
            {"class": "TEdit", "name": "Edit1", "properties": {"Left": 10, "Top": 10, "Width": 240, "Height": 21,
                                                              "AccessibleName": "A", "AutoSelect": false}},
            {"class": "TLabel", "name": "Label1"}, {"class": "TButton", "name": "Button1", "properties": {"Top": 50}}]})");
        form_->Show();
        window_ = Handle(&form_->NativeWindow());
        ASSERT_NE(window_, nullptr);
        edit_ = FindWindowExW(window_, nullptr, L"HalfAdder.Edit", nullptr);
        ASSERT_NE(edit_, nullptr);
        // The focus is set before the provider is asked for. Caret expects an active caret in the
        // scenarios, which holds only while the edit has the focus.
        SetFocus(edit_);
        ASSERT_EQ(GetFocus(), edit_) << "the edit did not take the focus";
        // The answer comes back through RecordProvider, so a non-zero result and a recorded
        // provider belong together; the two interface queries below need that provider.
        ASSERT_NE(SendMessageW(edit_, WM_GETOBJECT, 0, static_cast<LPARAM>(uia::kRootObjectId)), 0);
        ASSERT_NE(recorded.provider, nullptr) << "the edit handed no provider to UI Automation";
        ASSERT_TRUE(Query(uia::kIID_IValueProvider, &value_));
        ASSERT_TRUE(Query(uia::kIID_ITextProvider2, &text_));
    }

    // Also runs when SetUp stopped at a failed assertion, hence the null checks. The form goes
    // while the recorded provider is still referenced and the table still in place, because
    // destroying the edit calls the table once more (the disconnection and the window's farewell).
    // Only then are the provider released and the substitution undone.
    void TearDown() override {
        if (text_ != nullptr) text_->Release();
        if (value_ != nullptr) value_->Release();
        form_.reset();
        if (recorded.provider != nullptr) recorded.provider->Release();
        recorded.provider = nullptr;
        SubstituteUia(nullptr);
    }

    template <typename Interface>
    bool Query(const GUID& id, Interface** object) {
        // QueryInterface fills a void pointer, so the cast is right only if the id names the very
        // Interface of the out parameter; the compiler does not check that the two match. On
        // success the caller owns the reference.
        void* found = nullptr;
        const bool ok = SUCCEEDED(recorded.provider->QueryInterface(id, &found)) && found != nullptr;
        *object = static_cast<Interface*>(found);
        return ok;
    }

    // --- what the edit says through the system edit's messages

    std::wstring EditText() const {
        // WM_GETTEXTLENGTH leaves out the terminator and WM_GETTEXT writes it, so for "210" the
        // buffer has four units and is cut back to three afterwards.
        const auto length = static_cast<std::size_t>(SendMessageW(edit_, WM_GETTEXTLENGTH, 0, 0));
        std::wstring text(length + 1, L'\0');
        SendMessageW(edit_, WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data()));
        text.resize(length);
        return text;
    }
    Span EditSelection() const {
        DWORD start = 0, end = 0;
        // The ends are taken through the two pointers, as the packed return value has only 16 bits
        // for each. They come in ascending order and do not tell at which end the caret stands;
        // that is what Caret is for.
        SendMessageW(edit_, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {static_cast<int>(start), static_cast<int>(end)};
    }
    // The client x of a position as the edit answers EM_POSFROMCHAR. The
    // end of the text has none there (-1, as the system's edit answers): it
    // is the last character's x and its width in the edit's font (the
    // scenarios' selections reach the end in left-to-right text only).
    std::optional<int> EditX(int position) const {
        const LRESULT answer = SendMessageW(edit_, EM_POSFROMCHAR, static_cast<WPARAM>(position), 0);
        // The low word is read as a signed short, because a character scrolled out to the left has
        // a negative x.
        if (answer != -1) return static_cast<short>(LOWORD(answer));
        const std::wstring text = EditText();
        // Only the position just after the last character goes on to the calculation below. For
        // "20" that is position 2: the x of the "0" at position 1 plus the width of that "0". An
        // empty text has no last character to start from.
        if (position != static_cast<int>(text.size()) || text.empty()) return std::nullopt;
        const LRESULT last = SendMessageW(edit_, EM_POSFROMCHAR, static_cast<WPARAM>(position - 1), 0);
        if (last == -1) return std::nullopt;
        HDC dc = GetDC(edit_);
        // The width has to be measured in the edit's own font, since a fresh device context has
        // the system's default one selected. The old font is put back before the context is
        // released.
        const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(edit_, WM_GETFONT, 0, 0)));
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str() + position - 1, 1, &size);
        SelectObject(dc, old);
        ReleaseDC(edit_, dc);
        return static_cast<short>(LOWORD(last)) + size.cx;
    }

    // --- what the provider says

    ITextRangeProvider* Document() const {
        // Each call asks for a new range, which the caller owns, so moving its endpoints disturbs
        // no other range.
        ITextRangeProvider* document = nullptr;
        EXPECT_EQ(text_->get_DocumentRange(&document), S_OK);
        return document;
    }
    // The range [start, end) by the Text pattern's own moves: for a text of
    // one code unit per character.
    ITextRangeProvider* ByCharacters(int start, int end) const {
        Held<ITextRangeProvider> document(Document());
        ITextRangeProvider* range = nullptr;
        document->Clone(&range);
        int moved = 0;
        // Pulls the end back to the start of the text, which leaves an empty range at 0. The end
        // then moves before the start, because a start moved past the end drags the end along. For
        // (1, 4) the range goes [0, 0), [0, 4), [1, 4); with the start first it would go [1, 1)
        // and then [1, 5).
        range->MoveEndpointByUnit(uia::TextPatternRangeEndpoint_End, uia::TextUnit_Document, -1, &moved);
        range->MoveEndpointByUnit(uia::TextPatternRangeEndpoint_End, uia::TextUnit_Character, end, &moved);
        range->MoveEndpointByUnit(uia::TextPatternRangeEndpoint_Start, uia::TextUnit_Character, start, &moved);
        return range;
    }
    // The range [start, end) of code units, through the selection (EM_SETSEL
    // and the Text pattern's GetSelection), which is then [start, end).
    ITextRangeProvider* At(int start, int end) const {
        // This changes the edit's selection, so it may raise an event and is not for use between a
        // step and the check of its events. The range keeps its place when the selection later
        // moves: one test holds three ranges made this way side by side.
        SendMessageW(edit_, EM_SETSEL, static_cast<WPARAM>(start), end);
        SAFEARRAY* array = nullptr;
        EXPECT_EQ(text_->GetSelection(&array), S_OK);
        std::vector<ITextRangeProvider*> ranges = TakeRanges(array);
        // The caller gets the first range only; others would be released here rather than leaked.
        // With no range at all the result is null.
        for (std::size_t i = 1; i < ranges.size(); ++i) ranges[i]->Release();
        return ranges.empty() ? nullptr : ranges[0];
    }
    // A maxLength of -1 asks for the whole text of the range, and other values cut it to at most
    // that many units.
    static std::wstring TextOf(ITextRangeProvider* range, int maxLength = -1) {
        BSTR text = nullptr;
        EXPECT_EQ(range->GetText(maxLength, &text), S_OK);
        return Take(text);
    }
    // Where a range lies, in code units from the text's start: the length of
    // the text before each endpoint.
    Span Where(ITextRangeProvider* range) const {
        // A new document range is cut at each endpoint in turn and the text that remains is
        // measured. For the last word of "True and true" the text before its start is "True and ",
        // 9 units, and before its end 13, so it lies at [9, 13). This does not rely on moves by
        // unit, so it can check them.
        Span span{};
        for (const auto endpoint : {uia::TextPatternRangeEndpoint_Start, uia::TextPatternRangeEndpoint_End}) {
            Held<ITextRangeProvider> before(Document());
            EXPECT_EQ(before->MoveEndpointByRange(uia::TextPatternRangeEndpoint_End, range, endpoint), S_OK);
            (endpoint == uia::TextPatternRangeEndpoint_Start ? span.start : span.end) =
                static_cast<int>(TextOf(before.p).size());
        }
        return span;
    }
    std::wstring Value() const {
        BSTR text = nullptr;
        EXPECT_EQ(value_->get_Value(&text), S_OK);
        return Take(text);
    }
    Span Selection() const {
        SAFEARRAY* array = nullptr;
        EXPECT_EQ(text_->GetSelection(&array), S_OK);
        std::vector<ITextRangeProvider*> ranges = TakeRanges(array);
        EXPECT_EQ(ranges.size(), 1U) << "the edit has one selection";
        // An impossible span, so that a comparison with the edit's own selection fails too instead
        // of matching an empty selection at 0.
        if (ranges.empty()) return {-1, -1};
        const Span span = Where(ranges[0]);
        for (ITextRangeProvider* range : ranges) range->Release();
        return span;
    }
    int Caret(bool* active = nullptr) const {
        BOOL isActive = FALSE;
        ITextRangeProvider* caret = nullptr;
        // The provider reports two things: where the caret is, as an empty range, and whether it
        // is active, which follows the focus.
        EXPECT_EQ(text_->GetCaretRange(&isActive, &caret), S_OK);
        Held<ITextRangeProvider> held(caret);
        const Span span = Where(caret);
        EXPECT_EQ(span.start, span.end) << "the caret's range is empty";
        if (active != nullptr) *active = isActive != FALSE;
        return span.start;
    }
    // The screen rectangle the provider gives for a range, or an empty one for none.
    RECT Box(ITextRangeProvider* range) const {
        SAFEARRAY* array = nullptr;
        EXPECT_EQ(range->GetBoundingRectangles(&array), S_OK);
        const std::vector<double> values = TakeDoubles(array);
        // UI Automation gives left, top, width and height, while RECT holds edges: 10, 20, 30, 16
        // becomes {10, 20, 40, 36}. An empty array means nothing to show and becomes a RECT of
        // zeros, which the callers test for.
        EXPECT_TRUE(values.empty() || values.size() == 4U) << "one line, one rectangle";
        if (values.size() != 4U) return {};
        return {static_cast<LONG>(values[0]), static_cast<LONG>(values[1]), static_cast<LONG>(values[0] + values[2]),
                static_cast<LONG>(values[1] + values[3])};
    }

    // The provider's answers against the edit's own after a step.
    void ExpectTheEditsState(const std::string& step) const {
        // Run checks the recorded events after this, so nothing here may change the edit or raise
        // an event; it only asks.
        SCOPED_TRACE(step);
        const std::wstring text = EditText();
        EXPECT_EQ(Value(), text);
        Held<ITextRangeProvider> document(Document());
        EXPECT_EQ(TextOf(document.p), text);
        const Span selection = EditSelection();
        EXPECT_EQ(Selection(), selection);
        // The selection's rectangle spans the edit's own x of the positions
        // within it (on the screen): its ends in left-to-right text, the
        // ends of its runs in text of both directions.
        if (selection.start < selection.end) {
            // Built by moves rather than by At, which would send EM_SETSEL and could put the caret
            // at the other end and add a selection event to those of the step.
            Held<ITextRangeProvider> selected(ByCharacters(selection.start, selection.end));
            const RECT box = Box(selected.p);
            // The extremes are swapped so that the first x replaces both. The loop includes the
            // end position, since the right edge of the last character in left-to-right text is
            // the x of the position after it.
            POINT from{LONG_MAX, 0}, to{LONG_MIN, 0};
            for (int at = selection.start; at <= selection.end; ++at) {
                const std::optional<int> x = EditX(at);
                ASSERT_TRUE(x.has_value()) << "no x for position " << at;
                from.x = std::min<LONG>(from.x, *x);
                to.x = std::max<LONG>(to.x, *x);
            }
            // Only x is compared; y stays 0 on the way, and the box's height is merely checked to
            // be positive.
            ClientToScreen(edit_, &from);
            ClientToScreen(edit_, &to);
            EXPECT_EQ(box.left, from.x);
            EXPECT_EQ(box.right, to.x);
            EXPECT_LT(box.top, box.bottom);
        }
    }

    // One WM_CHAR for each code unit, sent straight to the edit, so no keyboard layout takes part.
    // A backspace is typed this way as well, as the character "\b".
    void Type(const std::u16string& text) const {
        for (const char16_t unit : text) SendMessageW(edit_, WM_CHAR, unit, 1);
    }
    // WM_KEYDOWN does not carry the modifiers, so they are put into the thread's key state, which
    // GetKeyState reads; 0x80 is the bit for a key held down. The message is sent, not posted, and
    // thus handled before Shift and Control are let go again. Without that release the next key
    // would still count as shifted.
    void Key(UINT key, bool shift = false, bool control = false) const {
        BYTE state[256] = {};
        GetKeyboardState(state);
        state[VK_SHIFT] = shift ? 0x80 : 0;
        state[VK_CONTROL] = control ? 0x80 : 0;
        SetKeyboardState(state);
        SendMessageW(edit_, WM_KEYDOWN, key, 1);
        state[VK_SHIFT] = state[VK_CONTROL] = 0;
        SetKeyboardState(state);
    }
    // Uses the real clipboard of the desktop and replaces what was on it. The clipboard has to be
    // closed before WM_PASTE is sent, because the edit opens it for itself while it handles the
    // message.
    void Paste(const std::u16string& text) const {
        ASSERT_TRUE(OpenClipboard(window_));
        EmptyClipboard();
        // One unit more than the text for the terminator that CF_UNICODETEXT requires: "2.5e10"
        // takes seven units, 14 bytes. The clipboard accepts only movable memory, and owns it once
        // SetClipboardData has taken it, so it is not freed here.
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(char16_t));
        auto* units = static_cast<char16_t*>(GlobalLock(memory));
        std::copy(text.begin(), text.end(), units);
        units[text.size()] = 0;
        GlobalUnlock(memory);
        SetClipboardData(CF_UNICODETEXT, memory);
        CloseClipboard();
        SendMessageW(edit_, WM_PASTE, 0, 0);
    }
    void SetText(const std::u16string& text) const {
        // The converted string is a temporary that lives to the end of this statement, which is
        // long enough because SendMessageW returns only after the edit has handled the message.
        SendMessageW(edit_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(W(text).c_str()));
    }

    // A member and not a local of SetUp, because SubstituteUia is given its address and the edit
    // calls through it until TearDown.
    UiaCore table_;
    std::unique_ptr<TTestForm> form_;
    // Both windows belong to the form: these handles are valid only until form_ is reset and are
    // not destroyed here.
    HWND window_ = nullptr;
    HWND edit_ = nullptr;
    // Each owns a reference from Query, released in TearDown. They may outlive the edit, and must
    // then answer that it is not available.
    uia::IValueProvider* value_ = nullptr;
    uia::ITextProvider2* text_ = nullptr;
};

// One step of what a user or a program does to the edit, and what then holds.
struct Step {
    std::string what;
    // Takes the base fixture because the scenario class is declared only further down; the actions
    // cast it back.
    std::function<void(const EditUiaProviderTest&)> act;
    std::u16string text;
    Span selection;
    // Given apart from the selection, whose ends are in ascending order: Shift+End from the start
    // leaves {0, 11} with the caret at 11, and the span alone could not show that.
    int caret;
    std::vector<EVENTID> events;
};

// Repeats the whole group in order, not each event by itself: twice {kText, kSelection} gives
// kText, kSelection, kText, kSelection.
std::vector<EVENTID> Times(int count, std::vector<EVENTID> each) {
    std::vector<EVENTID> all;
    for (int i = 0; i < count; ++i) all.insert(all.end(), each.begin(), each.end());
    return all;
}

class EditUiaScenarioTest : public EditUiaProviderTest {
protected:
    // The steps run on one edit and each starts from the state the last one left, so taking out or
    // moving a step changes what the later ones should expect.
    void Run(const std::vector<Step>& steps) {
        for (const Step& step : steps) {
            // Cleared before each action, so that a step answers only for its own events and an
            // empty list in a step really means silence.
            recorded.events.clear();
            recorded.values.clear();
            step.act(*this);
            ExpectTheEditsState(step.what);
            // The trace set in ExpectTheEditsState ended with that call, so the checks here need
            // their own to name the step that failed.
            SCOPED_TRACE(step.what);
            EXPECT_EQ(EditText(), W(step.text));
            EXPECT_EQ(EditSelection(), step.selection);
            bool active = false;
            EXPECT_EQ(Caret(&active), step.caret);
            EXPECT_TRUE(active) << "the caret of the focused edit is active";
            EXPECT_EQ(recorded.events, step.events);
            // Each text change comes with the value it left; the last is the text now.
            EXPECT_EQ(recorded.values.size(),
                      static_cast<std::size_t>(std::count(step.events.begin(), step.events.end(), kText)));
            // The size check above does not stop the step, and back() on an empty vector is
            // undefined, so the guard has to stay.
            if (!recorded.values.empty()) {
                EXPECT_EQ(recorded.values.back(), W(step.text));
            }
        }
    }
    // The public helpers for the steps' actions.
public:
    // Public because the actions reach the test through a reference, where the protected members
    // of the base fixture are out of reach even for code inside a derived test.
    void TypeText(const std::u16string& text) const { Type(text); }
    void PressKey(UINT key, bool shift = false, bool control = false) const { Key(key, shift, control); }
    void PasteText(const std::u16string& text) const { Paste(text); }
    // An end of -1 stands for the end of the text, so Select(0, -1) selects everything.
    void Select(int start, int end) const { SendMessageW(edit_, EM_SETSEL, static_cast<WPARAM>(start), end); }
    void SelectByRange(int start, int end) const {
        // Goes through the provider, not through EM_SETSEL, and so checks that a client's
        // selection reaches the edit and raises the same event as a user's.
        Held<ITextRangeProvider> range(ByCharacters(start, end));
        EXPECT_EQ(range->Select(), S_OK);
    }
    void SetValue(const std::u16string& text) const { EXPECT_EQ(value_->SetValue(W(text).c_str()), S_OK); }
};

TEST_F(EditUiaScenarioTest, TypingSelectingDeletingAndPasting) {
    using T = const EditUiaProviderTest&;
    // The downcast holds because Run passes its own object, which in this test is an
    // EditUiaScenarioTest.
    auto scenario = [](T test) -> const EditUiaScenarioTest& { return static_cast<const EditUiaScenarioTest&>(test); };
    // Events are expected per message: eleven typed characters give eleven pairs, a paste of six
    // gives one. A step with two actions gets the events of both. The middle steps show a text
    // change without a selection change: selecting [1, 4) of "2.5e10" and deleting ".5e" leaves
    // "210" with the caret at 1, and Delete there takes the "1" and leaves "20" with the caret
    // where it was, hence kText alone.
    Run({
        {"types a number", [&](T t) { scenario(t).TypeText(u"-0.5 1e-300"); }, u"-0.5 1e-300", {11, 11}, 11,
         Times(11, {kText, kSelection})},
        {"Home", [&](T t) { scenario(t).PressKey(VK_HOME); }, u"-0.5 1e-300", {0, 0}, 0, {kSelection}},
        {"Shift+End selects all", [&](T t) { scenario(t).PressKey(VK_END, true); }, u"-0.5 1e-300", {0, 11}, 11,
         {kSelection}},
        {"Shift+Left takes a character back", [&](T t) { scenario(t).PressKey(VK_LEFT, true); }, u"-0.5 1e-300",
         {0, 10}, 10, {kSelection}},
        {"Shift+Right extends it again", [&](T t) { scenario(t).PressKey(VK_RIGHT, true); }, u"-0.5 1e-300",
         {0, 11}, 11, {kSelection}},
        // The selection's removal and the insertion are one message's change, told once.
        {"typing replaces the selection", [&](T t) { scenario(t).TypeText(u"1"); }, u"1", {1, 1}, 1,
         {kText, kSelection}},
        {"Backspace", [&](T t) { scenario(t).TypeText(u"\b"); }, u"", {0, 0}, 0,
         {kText, kSelection}},
        {"pastes a number", [&](T t) { scenario(t).PasteText(u"2.5e10"); }, u"2.5e10", {6, 6}, 6, {kText, kSelection}},
        {"EM_SETSEL selects a part", [&](T t) { scenario(t).Select(1, 4); }, u"2.5e10", {1, 4}, 4, {kSelection}},
        {"Delete removes it", [&](T t) { scenario(t).PressKey(VK_DELETE); }, u"210", {1, 1}, 1, {kText, kSelection}},
        {"the same selection again raises nothing", [&](T t) { scenario(t).Select(1, 1); }, u"210", {1, 1}, 1, {}},
        {"Delete at the caret changes the text only", [&](T t) { scenario(t).PressKey(VK_DELETE); }, u"20", {1, 1}, 1,
         {kText}},
        {"a client selects through a range", [&](T t) { scenario(t).SelectByRange(0, 2); }, u"20", {0, 2}, 2,
         {kSelection}},
        // WM_SETTEXT leaves the caret at the start, as the system's edit does: one message, told once.
        {"a client sets the value", [&](T t) { scenario(t).SetValue(u"TRUE"); }, u"TRUE", {0, 0}, 0,
         {kText, kSelection}},
        {"pastes over a selection", [&](T t) { scenario(t).Select(0, 4); scenario(t).PasteText(u"0"); }, u"0", {1, 1}, 1,
         {kSelection, kText, kSelection}},
        {"right-to-left text typed", [&](T t) { scenario(t).Select(0, -1); scenario(t).TypeText(u"שלום abc"); },
         u"שלום abc", {8, 8}, 8, [] {
             // The selection, then each character typed (the first over the selection).
             std::vector<EVENTID> events{kSelection};
             // With the one event of the selection this makes 17: the text has eight code units,
             // four Hebrew letters, a blank and three Latin letters, each with its pair.
             for (const EVENTID event : Times(8, {kText, kSelection})) events.push_back(event);
             return events;
         }()},
        {"a right-to-left word selected", [&](T t) { scenario(t).Select(0, 4); }, u"שלום abc", {0, 4}, 4, {kSelection}},
    });
}

// The Text pattern's units on texts of each kind: where Move,
// MoveEndpointByUnit and ExpandToEnclosingUnit put a range.
struct UnitCase {
    // Also used as the name of the test, so it has to be unique in the table and made of letters,
    // digits and underscores only.
    const char* what;
    std::u16string text;
    Span from;
    enum { Move, MoveStart, MoveEnd, Expand } how;
    uia::TextUnit unit;
    // Negative counts go back. Expand takes no count, and its rows have 0 here and in moved.
    int count;
    Span to;
    // The units really passed, with the sign of the direction. It is smaller than count where the
    // text ends first.
    int moved;
};

class EditUiaUnitTest : public EditUiaProviderTest, public testing::WithParamInterface<UnitCase> {};

TEST_P(EditUiaUnitTest, PutsTheRangeWhereTheUnitSays) {
    const UnitCase& c = GetParam();
    SetText(c.text);
    // The starting range comes from the selection, since a case may begin inside a unit or in a
    // text whose characters take several code units, where ByCharacters would count differently.
    // The assertion below makes sure the range starts where the case says before anything is
    // moved.
    Held<ITextRangeProvider> range(At(c.from.start, c.from.end));
    ASSERT_EQ(Where(range.p), c.from);
    int moved = 0;
    switch (c.how) {
        case UnitCase::Move: EXPECT_EQ(range->Move(c.unit, c.count, &moved), S_OK); break;
        case UnitCase::MoveStart:
            EXPECT_EQ(range->MoveEndpointByUnit(uia::TextPatternRangeEndpoint_Start, c.unit, c.count, &moved), S_OK);
            break;
        case UnitCase::MoveEnd:
            EXPECT_EQ(range->MoveEndpointByUnit(uia::TextPatternRangeEndpoint_End, c.unit, c.count, &moved), S_OK);
            break;
        case UnitCase::Expand: EXPECT_EQ(range->ExpandToEnclosingUnit(c.unit), S_OK); break;
    }
    EXPECT_EQ(Where(range.p), c.to);
    if (c.how != UnitCase::Expand) {
        EXPECT_EQ(moved, c.moved);
    }
}

// In "-0.5 1e-300" the words are [0, 5), with its blank, and [5, 11). A caret steps from boundary
// to boundary, the end of the text included: three words asked from 0 reach 5, then 11, and moved
// is 2. A range with text in it moves to the next whole unit and stays, with moved 0, when there
// is none. In "a😀b" the pair takes units 1 and 2, so one character from 1 ends at 3.
const UnitCase kUnitCases[] = {
    // EDIT's words: a number is one word, its blanks go with it.
    {"word_right_from_start", u"-0.5 1e-300", {0, 0}, UnitCase::Move, uia::TextUnit_Word, 1, {5, 5}, 1},
    {"word_right_twice_ends", u"-0.5 1e-300", {0, 0}, UnitCase::Move, uia::TextUnit_Word, 3, {11, 11}, 2},
    {"word_left_from_end", u"-0.5 1e-300", {11, 11}, UnitCase::Move, uia::TextUnit_Word, -1, {5, 5}, -1},
    {"word_left_from_inside", u"-0.5 1e-300", {8, 8}, UnitCase::Move, uia::TextUnit_Word, -1, {5, 5}, -1},
    {"word_around_the_sign", u"-0.5 1e-300", {2, 2}, UnitCase::Expand, uia::TextUnit_Word, 0, {0, 5}, 0},
    {"word_around_the_exponent", u"-0.5 1e-300", {7, 7}, UnitCase::Expand, uia::TextUnit_Word, 0, {5, 11}, 0},
    {"word_range_moves_to_next", u"-0.5 1e-300", {0, 5}, UnitCase::Move, uia::TextUnit_Word, 1, {5, 11}, 1},
    {"word_range_stays_at_last", u"-0.5 1e-300", {5, 11}, UnitCase::Move, uia::TextUnit_Word, 1, {5, 11}, 0},
    {"word_end_back", u"-0.5 1e-300", {0, 11}, UnitCase::MoveEnd, uia::TextUnit_Word, -1, {0, 5}, -1},
    {"word_start_past_end_collapses", u"-0.5 1e-300", {0, 5}, UnitCase::MoveStart, uia::TextUnit_Word, 2, {11, 11}, 2},
    {"words_after_blanks_at_start", u"  ab  cd", {0, 0}, UnitCase::Move, uia::TextUnit_Word, 2, {6, 6}, 2},
    {"word_in_hebrew", u"שלום abc", {2, 2}, UnitCase::Expand, uia::TextUnit_Word, 0, {0, 5}, 0},
    {"words_in_arabic", u"عدد 123 صح", {0, 0}, UnitCase::Move, uia::TextUnit_Word, 2, {8, 8}, 2},
    // Characters are the model's clusters.
    {"character_over_a_surrogate_pair", u"a😀b", {1, 1}, UnitCase::Move, uia::TextUnit_Character, 1, {3, 3}, 1},
    {"character_back_over_the_pair", u"a😀b", {3, 3}, UnitCase::Move, uia::TextUnit_Character, -1, {1, 1}, -1},
    {"character_with_its_mark", u"ae\u0301b", {2, 2}, UnitCase::Expand, uia::TextUnit_Character, 0, {1, 3}, 0},
    {"characters_moved_at_most_to_the_end", u"abc", {1, 1}, UnitCase::Move, uia::TextUnit_Character, 5, {3, 3}, 2},
    {"character_range_moves_back", u"abc", {2, 3}, UnitCase::Move, uia::TextUnit_Character, -2, {0, 1}, -2},
    {"character_end_forward", u"abc", {0, 1}, UnitCase::MoveEnd, uia::TextUnit_Character, 1, {0, 2}, 1},
    {"nothing_at_the_end", u"abc", {3, 3}, UnitCase::Expand, uia::TextUnit_Character, 0, {3, 3}, 0},
    // The line is the whole text, as are the larger units.
    {"line_around_a_caret", u"1 0", {1, 1}, UnitCase::Expand, uia::TextUnit_Line, 0, {0, 3}, 0},
    {"line_moves_a_caret_to_the_end", u"1 0", {0, 0}, UnitCase::Move, uia::TextUnit_Line, 1, {3, 3}, 1},
    {"line_range_has_no_next", u"1 0", {0, 3}, UnitCase::Move, uia::TextUnit_Line, 1, {0, 3}, 0},
    {"line_start_back", u"1 0", {2, 2}, UnitCase::MoveStart, uia::TextUnit_Line, -1, {0, 2}, -1},
    {"paragraph_is_the_line", u"1 0", {1, 2}, UnitCase::Expand, uia::TextUnit_Paragraph, 0, {0, 3}, 0},
    {"document_of_an_empty_text", u"", {0, 0}, UnitCase::Expand, uia::TextUnit_Document, 0, {0, 0}, 0},
};

INSTANTIATE_TEST_SUITE_P(Units, EditUiaUnitTest, testing::ValuesIn(kUnitCases),
                         [](const testing::TestParamInfo<UnitCase>& param) { return std::string(param.param.what); });

TEST_F(EditUiaProviderTest, IsAnEditNamedAsItsMsaaObject) {
    // One VARIANT serves all three questions. The string among the answers is freed by Take, and
    // the control type needs no clearing.
    VARIANT value{};
    ASSERT_EQ(recorded.provider->GetPropertyValue(UIA_ControlTypePropertyId, &value), S_OK);
    EXPECT_EQ(value.vt, VT_I4);
    EXPECT_EQ(value.lVal, uia::kEditControlTypeId);
    ASSERT_EQ(recorded.provider->GetPropertyValue(UIA_NamePropertyId, &value), S_OK);
    ASSERT_EQ(value.vt, VT_BSTR);
    EXPECT_EQ(Take(value.bstrVal), L"A");
    // The window's own properties are the window's.
    ASSERT_EQ(recorded.provider->GetPropertyValue(UIA_BoundingRectanglePropertyId, &value), S_OK);
    // VT_EMPTY with S_OK is how a provider says that it does not supply a property.
    EXPECT_EQ(value.vt, VT_EMPTY);
    enum ProviderOptions options {};
    ASSERT_EQ(recorded.provider->get_ProviderOptions(&options), S_OK);
    EXPECT_EQ(options, ProviderOptions_ServerSideProvider);
    IUnknown* pattern = nullptr;
    for (const PATTERNID id : {UIA_ValuePatternId, UIA_TextPatternId, uia::kTextPattern2Id}) {
        ASSERT_EQ(recorded.provider->GetPatternProvider(id, &pattern), S_OK);
        EXPECT_NE(pattern, nullptr) << id;
        if (pattern != nullptr) pattern->Release();
    }
    // An unsupported pattern is a success with a null pointer. The variable still has the pointer
    // from the loop, so the null expected below must have been written by the provider.
    ASSERT_EQ(recorded.provider->GetPatternProvider(UIA_InvokePatternId, &pattern), S_OK);
    EXPECT_EQ(pattern, nullptr);
    // The MSAA object still answers its own question.
    EXPECT_NE(SendMessageW(edit_, WM_GETOBJECT, 0, static_cast<LPARAM>(OBJID_CLIENT)), 0);
}

TEST_F(EditUiaProviderTest, AReadOnlyEditRefusesANewValue) {
    SetText(u"1");
    // The style changes on the live window, after the provider was taken, so the answer cannot be
    // one fixed when the provider was made.
    SetWindowLongW(edit_, GWL_STYLE, GetWindowLongW(edit_, GWL_STYLE) | ES_READONLY);
    BOOL readOnly = FALSE;
    ASSERT_EQ(value_->get_IsReadOnly(&readOnly), S_OK);
    EXPECT_TRUE(readOnly);
    // Setting the text above was itself a change that raised events; they are dropped so that the
    // list shows only what the refused SetValue did.
    recorded.events.clear();
    EXPECT_EQ(value_->SetValue(L"0"), uia::kElementNotEnabled);
    EXPECT_EQ(EditText(), L"1");
    EXPECT_TRUE(recorded.events.empty());
    Held<ITextRangeProvider> document(Document());
    VARIANT attribute{};
    ASSERT_EQ(document->GetAttributeValue(uia::kIsReadOnlyAttributeId, &attribute), S_OK);
    EXPECT_EQ(attribute.vt, VT_BOOL);
    // An automation truth value is VARIANT_TRUE, which is -1, so comparing with 1 or TRUE would
    // fail.
    EXPECT_EQ(attribute.boolVal, VARIANT_TRUE);
}

TEST_F(EditUiaProviderTest, TextFoundGivenAndBoxed) {
    SetText(u"True and true");
    Held<ITextRangeProvider> document(Document());
    EXPECT_EQ(TextOf(document.p, 4), L"True");
    EXPECT_EQ(TextOf(document.p, 0), L"");
    BSTR sought = SysAllocString(L"TRUE");
    Held<ITextRangeProvider> found, last, none;
    // The two flags are backward and ignoring case. Forward, "TRUE" is found at [0, 4); backward,
    // at [9, 13); with the case respected there is no match, which is S_OK with a null range and
    // not an error.
    EXPECT_EQ(document->FindText(sought, FALSE, TRUE, &found), S_OK);
    EXPECT_EQ(document->FindText(sought, TRUE, TRUE, &last), S_OK);
    EXPECT_EQ(document->FindText(sought, FALSE, FALSE, &none), S_OK);
    SysFreeString(sought);
    ASSERT_NE(found.p, nullptr);
    ASSERT_NE(last.p, nullptr);
    EXPECT_EQ(Where(found.p), (Span{0, 4}));
    EXPECT_EQ(Where(last.p), (Span{9, 13}));
    EXPECT_EQ(none.p, nullptr);
    // A word's box stands within the edit, after the one before it; an empty range has none.
    Held<ITextRangeProvider> first(At(0, 4)), second(At(9, 13)), empty(At(2, 2));
    // The boxes are in screen coordinates, as is GetWindowRect, so the edges can be compared
    // without conversion.
    RECT edit{};
    GetWindowRect(edit_, &edit);
    const RECT a = Box(first.p), b = Box(second.p), nothing = Box(empty.p);
    EXPECT_LT(a.left, a.right);
    EXPECT_LE(a.right, b.left);
    EXPECT_GE(a.left, edit.left);
    EXPECT_LE(b.right, edit.right);
    EXPECT_GE(a.top, edit.top);
    EXPECT_LE(a.bottom, edit.bottom);
    EXPECT_EQ(nothing.right - nothing.left, 0);
    // The point in the middle of the second word's box is in that word.
    const LONG y = (b.top + b.bottom) / 2;
    ITextRangeProvider* at = nullptr;
    // One pixel right of the word's left edge lies in the first half of its "t", so the nearest
    // position is 9, given as an empty range.
    ASSERT_EQ(text_->RangeFromPoint({static_cast<double>(b.left + 1), static_cast<double>(y)}, &at), S_OK);
    Held<ITextRangeProvider> held(at);
    EXPECT_EQ(Where(at), (Span{9, 9}));
    // The whole short text shows.
    SAFEARRAY* visible = nullptr;
    ASSERT_EQ(text_->GetVisibleRanges(&visible), S_OK);
    std::vector<ITextRangeProvider*> ranges = TakeRanges(visible);
    ASSERT_EQ(ranges.size(), 1U);
    EXPECT_EQ(Where(ranges[0]), (Span{0, 13}));
    ranges[0]->Release();
}

// Of a line longer than the field, the part in view: from the first
// character the edit shows (EM_GETFIRSTVISIBLELINE gives it, as the
// system's one-line edit does), boxed within the field.
TEST_F(EditUiaProviderTest, TheVisibleRangeIsThePartInView) {
    // Far more digits than fit the 240-wide field, so at both ends of the text a part is out of
    // view.
    SetText(std::u16string(300, u'7'));
    RECT edit{};
    GetWindowRect(edit_, &edit);
    for (const UINT key : {UINT{VK_HOME}, UINT{VK_END}}) {
        Key(key);
        SAFEARRAY* array = nullptr;
        ASSERT_EQ(text_->GetVisibleRanges(&array), S_OK);
        std::vector<ITextRangeProvider*> ranges = TakeRanges(array);
        ASSERT_EQ(ranges.size(), 1U);
        Held<ITextRangeProvider> visible(ranges[0]);
        const Span span = Where(visible.p);
        SCOPED_TRACE(key == VK_HOME ? "at the start" : "at the end");
        EXPECT_EQ(span.start, static_cast<int>(SendMessageW(edit_, EM_GETFIRSTVISIBLELINE, 0, 0)));
        // Loose bounds, as the number of digits that fit depends on the font: more than a few, and
        // far fewer than the 300 there are.
        EXPECT_GT(span.end - span.start, 10);
        EXPECT_LT(span.end - span.start, 100);
        // With the caret at the end the field is scrolled to show it, so the visible range has to
        // reach the last digit.
        if (key == VK_END) {
            EXPECT_EQ(span.end, 300);
        }
        const RECT box = Box(visible.p);
        EXPECT_GE(box.left, edit.left);
        EXPECT_LE(box.right, edit.right);
        // A range scrolled out of view has no rectangle.
        Held<ITextRangeProvider> out(key == VK_HOME ? ByCharacters(250, 260) : ByCharacters(0, 10));
        // Box turns the provider's empty array into a RECT of zeros, and a right edge of 0 stands
        // for that.
        EXPECT_EQ(Box(out.p).right, 0);
    }
}

TEST_F(EditUiaProviderTest, RightToLeftWordsAreBoxedWithinTheEdit) {
    SetText(u"عدد 123 صح");
    RECT edit{};
    GetWindowRect(edit_, &edit);
    // The words without the blanks at 3 and 7. Later positions stand further left within a
    // right-to-left word, so a box built simply from the x of its start to the x of its end would
    // come out with left beyond right.
    for (const Span word : {Span{0, 3}, Span{4, 7}, Span{8, 10}}) {
        Held<ITextRangeProvider> range(At(word.start, word.end));
        const RECT box = Box(range.p);
        EXPECT_LT(box.left, box.right) << word;
        EXPECT_GE(box.left, edit.left) << word;
        EXPECT_LE(box.right, edit.right) << word;
    }
}

TEST_F(EditUiaProviderTest, FocusRaisedAndTheCaretActiveOnlyWithIt) {
    // Starts as the opposite of the value expected of a window without the focus, and is still
    // true when Caret is asked after the focus has gone, so the false there is really the
    // provider's answer.
    bool active = true;
    Caret(&active);
    EXPECT_TRUE(active);
    // Takes another child window of the form to give the focus to: the first child, or the one
    // after the edit if the edit comes first. The order of the children is thus of no matter.
    const HWND button = FindWindowExW(window_, nullptr, nullptr, nullptr) == edit_
                            ? FindWindowExW(window_, edit_, nullptr, nullptr)
                            : FindWindowExW(window_, nullptr, nullptr, nullptr);
    ASSERT_NE(button, nullptr);
    SetFocus(button);
    ASSERT_NE(GetFocus(), edit_);
    Caret(&active);
    EXPECT_FALSE(active);
    // Whatever the loss of the focus raised is dropped; getting it back must then raise the focus
    // event once and nothing else.
    recorded.events.clear();
    SetFocus(edit_);
    ASSERT_EQ(GetFocus(), edit_);
    EXPECT_EQ(recorded.events, std::vector<EVENTID>{kFocus});
    Caret(&active);
    EXPECT_TRUE(active);
}

TEST_F(EditUiaProviderTest, AnEditGoneIsNoLongerAvailable) {
    SetText(u"10");
    // Made while the edit lives and used after it is gone, as a client may hold on to a range for
    // as long as it likes.
    Held<ITextRangeProvider> range(Document());
    // Destroys the edit's window while the test still holds references to the provider, both
    // patterns and the range. The objects therefore stay alive, and each has to notice that its
    // edit is gone and say so instead of asking the destroyed window.
    form_.reset();
    EXPECT_EQ(recorded.windowsLetGo, 1);
    EXPECT_EQ(recorded.disconnected, 1);
    BSTR text = nullptr;
    EXPECT_EQ(value_->get_Value(&text), uia::kElementNotAvailable);
    EXPECT_EQ(range->GetText(-1, &text), uia::kElementNotAvailable);
    int moved = 0;
    EXPECT_EQ(range->Move(uia::TextUnit_Character, 1, &moved), uia::kElementNotAvailable);
    VARIANT value{};
    EXPECT_EQ(recorded.provider->GetPropertyValue(UIA_NamePropertyId, &value), uia::kElementNotAvailable);
}

// An edit on a form of its own, with the layer's defaults.
struct PlainEdit {
    TTestForm form{R"({"class": "TTestForm", "controls": [{"class": "TEdit", "name": "Edit1"},
        {"class": "TLabel", "name": "Label1"}, {"class": "TButton", "name": "Button1"}]})"};
    HWND edit = nullptr;
    PlainEdit() {
        form.Show();
        // Null if the form has no such child; the tests assert on it before they go on.
        edit = FindWindowExW(Handle(&form.NativeWindow()), nullptr, L"HalfAdder.Edit", nullptr);
    }
};

// Without a client's question the edit makes no provider and raises nothing.
TEST(EditUiaWithoutClientTest, NothingIsRaisedBeforeAClientAsks) {
    StartWidgetSetOnce();
    recorded = {};
    const UiaCore table = RecordingUia();
    SubstituteUia(&table);
    {
        // The scope ends before the checks, so they cover the form's destruction too, and it ends
        // while the table is still substituted, so a call made then would be recorded.
        const PlainEdit plain;
        const HWND edit = plain.edit;
        ASSERT_NE(edit, nullptr);
        SetFocus(edit);
        SendMessageW(edit, WM_CHAR, L'1', 1);
        // Shows that the character did arrive, so the empty record below is silence about a real
        // change and not the lack of one.
        EXPECT_EQ(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0), 1);
    }
    EXPECT_TRUE(recorded.events.empty());
    EXPECT_EQ(recorded.provider, nullptr);
    EXPECT_EQ(recorded.windowsLetGo, 0) << "no provider was handed, so none is taken back";
    SubstituteUia(nullptr);
}

// With the system's own UI Automation: the library comes only with the
// first question, and takes the provider the edit hands it.
TEST(EditUiaSystemTest, TheSystemsUiAutomationTakesTheProvider) {
    StartWidgetSetOnce();
    const PlainEdit plain;
    const HWND edit = plain.edit;
    ASSERT_NE(edit, nullptr);
    SendMessageW(edit, WM_CHAR, L'1', 1);
    // Holds only if nothing earlier in the process loaded the library. The other tests work
    // through the recording table and put it away at their end, which also lets the edit use the
    // system's functions here.
    EXPECT_EQ(GetModuleHandleW(L"uiautomationcore.dll"), nullptr) << "loaded before any client asked";
    EXPECT_NE(SendMessageW(edit, WM_GETOBJECT, 0, static_cast<LPARAM>(uia::kRootObjectId)), 0);
    EXPECT_NE(GetModuleHandleW(L"uiautomationcore.dll"), nullptr);
    SendMessageW(edit, WM_CHAR, L'0', 1);  // an event raised through the system's function
    // The second character is in the text, so raising the event through the system's library did
    // not disturb the edit's own handling of the key.
    EXPECT_EQ(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0), 2);
}

}  // namespace
}  // namespace toolkit::win32
