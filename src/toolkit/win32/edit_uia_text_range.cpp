/*
 * Answers UI Automation's calls on a stretch of the edit's text, held as two code unit positions
 * rather than as a copy of the text. A call that needs the text first asks the owner for the edit,
 * answers kGone if there is none, then cuts its positions to the present text and only then reads
 * or moves. Unit moves go through TextUnits, which takes characters from the edit's own boundaries
 * and words from the two word scans here. Ranges are counted COM objects, and each holds a
 * reference to the owner's element, so the owner can still be asked after the edit has gone.
 */
#include "toolkit/win32/edit_uia_text_range.h"

#include <algorithm>
#include <string>
#include <vector>

#include "toolkit/win32/uia_core.h"

namespace toolkit::win32 {

// Only these four units separate words. A no-break space, for example, counts as part of the word
// around it.
bool WordBlank(char16_t unit) { return unit == u' ' || unit == u'\t' || unit == u'\r' || unit == u'\n'; }

namespace {

// Position 0 starts a word even if the text opens with blanks, so leading blanks form a unit of
// their own. Any other position must be below the text's size, since the unit there is read; both
// callers see to that.
bool WordStart(std::u16string_view text, int position) {
    const auto at = static_cast<std::size_t>(position);
    return position == 0 || (!WordBlank(text[at]) && WordBlank(text[at - 1]));
}

}  // namespace

// In "-0.5 1e-300" (11 units) position 7 gives 5, and position 4, the blank, gives 0 because a
// blank belongs to the word before it.
int WordStartAtOrBefore(std::u16string_view text, int position) {
    position = std::clamp(position, 0, static_cast<int>(text.size()));
    // No unit stands at the text's end, so the search begins at the last one: 11 becomes 10 and
    // leads to 5.
    if (position == static_cast<int>(text.size()) && position > 0) --position;
    while (position > 0 && !WordStart(text, position)) --position;
    return position;
}

// In "-0.5 1e-300" position 0 gives 5, and position 5 finds no further start and gives 11, the
// size.
int WordStartAfter(std::u16string_view text, int position) {
    const int size = static_cast<int>(text.size());
    position = std::max(position, 0);
    if (position >= size) return size;
    // Steps off the given position first, so that a position already on a word start yields the
    // following one and callers that loop make progress.
    ++position;
    while (position < size && !WordStart(text, position)) ++position;
    return position;
}

std::pair<int, int> VisiblePositions(const EditAutomationSource& source) {
    const auto [first, laidOut] = source.ShownPositions();
    int end = first;
    while (end < laidOut) {
        const RECT box = source.CharacterBox(end);
        // An empty box means the character is cut away, and the visible part ends before it. If
        // that is the first one, the result is the empty range [first, first).
        if (box.right <= box.left) break;
        const int next = source.NextCharacterAfter(end);
        // Goes on by at least one unit even if the edit reports no later boundary, so the loop
        // must end.
        end = next > end ? next : end + 1;
    }
    return {first, end};
}

// The size is taken once, here, so an object of this class serves a single call and must not
// outlive a change of the text.
TextUnits::TextUnits(const EditAutomationSource& source, uia::TextUnit unit)
    : source_(source), unit_(unit), size_(static_cast<int>(source.AutomationText().size())) {}

int TextUnits::StartAtOrBefore(int position) const {
    position = std::clamp(position, 0, size_);
    switch (unit_) {
        case uia::TextUnit_Character:
            if (position == 0 || position == size_) return position;
            // Going to the next boundary and back lands on the start of the cluster that holds the
            // position, also when it lies inside the cluster. With a cluster over [3, 5), position
            // 4 goes to 5 and back to 3, and position 3 stays at 3.
            return source_.PreviousCharacterBefore(source_.NextCharacterAfter(position));
        // The text's end stays where it is, although WordStartAtOrBefore would step back into the
        // last word. ExpandToEnclosingUnit needs this to leave a range at the end empty.
        case uia::TextUnit_Word: return position == size_ ? position : WordStartAtOrBefore(source_.AutomationText(), position);
        default: return 0;  // the one line
    }
}

// At the text's end this returns the size again; the move loops take an unchanged position as the
// sign to stop.
int TextUnits::Next(int position) const {
    position = std::clamp(position, 0, size_);
    switch (unit_) {
        case uia::TextUnit_Character: return position == size_ ? size_ : source_.NextCharacterAfter(position);
        case uia::TextUnit_Word: return WordStartAfter(source_.AutomationText(), position);
        default: return size_;
    }
}

int TextUnits::Previous(int position) const {
    position = std::clamp(position, 0, size_);
    if (position == 0) return 0;
    switch (unit_) {
        case uia::TextUnit_Character: return source_.PreviousCharacterBefore(position);
        // Starting one unit earlier makes a word start lead to the word before: 5 looks from 4 and
        // gives 0. From inside a word, as at 7, the result is that word's own start, 5.
        case uia::TextUnit_Word: return WordStartAtOrBefore(source_.AutomationText(), position - 1);
        default: return 0;
    }
}

namespace {

constexpr HRESULT kGone = uia::kElementNotAvailable;

// The identity a range of ours answers to, so that a range handed back by a
// client is told from any other object without guessing at its type.
constexpr GUID kOurRange = {0xea8888d1, 0xb0d1, 0x4dd0, {0xb8, 0x6b, 0x84, 0x52, 0x26, 0xa9, 0x25, 0x64}};

class TextRange final : public uia::ITextRangeProvider {
public:
    // A reversed pair becomes an empty range at `start`. The element's reference taken here is
    // given back in the destructor, and keeps `owner_` valid in between.
    TextRange(TextRangeOwner& owner, int start, int end) : owner_(owner), start_(start), end_(std::max(start, end)) {
        owner_.Element()->AddRef();
    }
    TextRange(const TextRange&) = delete;
    TextRange& operator=(const TextRange&) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (object == nullptr) return E_POINTER;
        // The pointer stored here is a TextRange*, not an interface pointer, because Ours casts
        // the void* straight back to that class.
        if (IsEqualIID(id, kOurRange)) {
            *object = this;
            return S_OK;  // no reference: only Ours asks, and keeps none
        }
        if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, uia::kIID_ITextRangeProvider)) {
            *object = static_cast<uia::ITextRangeProvider*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references_)); }
    ULONG STDMETHODCALLTYPE Release() override {
        // The count is kept in a local, since the member no longer exists once the object has
        // deleted itself.
        const LONG left = InterlockedDecrement(&references_);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }

    HRESULT STDMETHODCALLTYPE Clone(uia::ITextRangeProvider** clone) override {
        if (clone == nullptr) return E_POINTER;
        *clone = NewTextRange(owner_, start_, end_);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Compare(uia::ITextRangeProvider* range, BOOL* same) override {
        if (same == nullptr) return E_POINTER;
        *same = FALSE;
        // Both ranges have the same owner once Ours accepts the other, so one test of Source
        // covers the two Clamp calls.
        const TextRange* other = Ours(range);
        if (other == nullptr) return E_INVALIDARG;
        if (Source() == nullptr) return kGone;
        Clamp();
        other->Clamp();
        *same = start_ == other->start_ && end_ == other->end_;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE CompareEndpoints(uia::TextPatternRangeEndpoint endpoint, uia::ITextRangeProvider* target,
                                               uia::TextPatternRangeEndpoint targetEndpoint, int* order) override {
        if (order == nullptr) return E_POINTER;
        *order = 0;
        const TextRange* other = Ours(target);
        if (other == nullptr) return E_INVALIDARG;
        if (Source() == nullptr) return kGone;
        Clamp();
        other->Clamp();
        // Only the sign is returned: endpoints 5 and 11 give -1, equal ones 0.
        const int difference = Endpoint(endpoint) - other->Endpoint(targetEndpoint);
        *order = (difference > 0) - (difference < 0);
        return S_OK;
    }

    // The unit that holds the range's start; at the text's end an empty
    // range stays empty, as there is no character or word there.
    HRESULT STDMETHODCALLTYPE ExpandToEnclosingUnit(uia::TextUnit unit) override {
        const EditAutomationSource* source = Source();
        if (source == nullptr) return kGone;
        Clamp();
        const TextUnits units(*source, unit);
        start_ = units.StartAtOrBefore(start_);
        end_ = units.Next(start_);
        if (start_ == units.Size()) end_ = start_;
        return S_OK;
    }

    // The one attribute the edit's text has of its own: whether it can be
    // edited, the same for all of it.
    HRESULT STDMETHODCALLTYPE FindAttribute(TEXTATTRIBUTEID attribute, VARIANT value, BOOL backward,
                                            uia::ITextRangeProvider** found) override {
        static_cast<void>(backward);
        if (found == nullptr) return E_POINTER;
        *found = nullptr;
        const EditAutomationSource* source = Source();
        if (source == nullptr) return kGone;
        Clamp();
        // The attribute is uniform, so the answer is the whole range or nothing, whatever the
        // direction. A client's boolVal is compared as zero or not zero, and an empty range finds
        // nothing.
        if (attribute == uia::kIsReadOnlyAttributeId && value.vt == VT_BOOL &&
            (value.boolVal != VARIANT_FALSE) == source->AutomationReadOnly() && start_ < end_) {
            *found = NewTextRange(owner_, start_, end_);
        }
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE FindText(BSTR text, BOOL backward, BOOL ignoreCase,
                                       uia::ITextRangeProvider** found) override {
        if (found == nullptr) return E_POINTER;
        *found = nullptr;
        if (text == nullptr) return E_INVALIDARG;
        const EditAutomationSource* source = Source();
        if (source == nullptr) return kGone;
        // Must come before substr, which throws when its start lies beyond the text.
        Clamp();
        std::u16string sought(reinterpret_cast<const char16_t*>(text));
        std::u16string within = source->AutomationText().substr(static_cast<std::size_t>(start_),
                                                                static_cast<std::size_t>(end_ - start_));
        if (sought.empty()) return E_INVALIDARG;
        // Lowering works in place and keeps the length, so an index found in the lowered copy is
        // also valid in the edit's text.
        if (ignoreCase) {
            Lower(sought);
            Lower(within);
        }
        const std::size_t at = backward ? within.rfind(sought) : within.find(sought);
        if (at != std::u16string::npos) {
            // The index counts from the range's start: "300" sought in the range [5, 11) of "-0.5
            // 1e-300" is found at 3, giving the range [8, 11). No match leaves `found` null and
            // still succeeds.
            const int begin = start_ + static_cast<int>(at);
            *found = NewTextRange(owner_, begin, begin + static_cast<int>(sought.size()));
        }
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetAttributeValue(TEXTATTRIBUTEID attribute, VARIANT* value) override {
        if (value == nullptr) return E_POINTER;
        // Gives the variant a defined type before any return. It stays empty if the edit is gone
        // or the system's reserved value can't be had.
        value->vt = VT_EMPTY;
        const EditAutomationSource* source = Source();
        if (source == nullptr) return kGone;
        if (attribute == uia::kIsReadOnlyAttributeId) {
            value->vt = VT_BOOL;
            value->boolVal = source->AutomationReadOnly() ? VARIANT_TRUE : VARIANT_FALSE;
            return S_OK;
        }
        // Any other: the value that says the edit does not have it.
        IUnknown* notSupported = nullptr;
        if (Uia().reservedNotSupportedValue != nullptr && SUCCEEDED(Uia().reservedNotSupportedValue(&notSupported))) {
            value->vt = VT_UNKNOWN;
            // The reference to the reserved object passes to the caller with the variant.
            value->punkVal = notSupported;
        }
        return S_OK;
    }

    // The part of the range that shows, as one rectangle on the screen (the
    // line is one); none for an empty range or one scrolled out of view.
    HRESULT STDMETHODCALLTYPE GetBoundingRectangles(SAFEARRAY** rectangles) override {
        if (rectangles == nullptr) return E_POINTER;
        *rectangles = nullptr;
        const EditAutomationSource* source = Source();
        if (source == nullptr) return kGone;
        Clamp();
        const auto [first, last] = VisiblePositions(*source);
        RECT box{};
        bool any = false;
        // Only the overlap of the range with the visible part is walked; if there is none, the
        // loop doesn't run and the array has no elements.
        for (int at = std::max(start_, first); at < std::min(end_, last);) {
            const RECT character = source->CharacterBox(at);
            if (character.right > character.left) {
                if (!any) box = character;
                UnionRect(&box, &box, &character);
                any = true;
            }
            const int next = source->NextCharacterAfter(at);
            at = next > at ? next : at + 1;
        }
        std::vector<double> values;
        if (any) {
            POINT corners[2] = {{box.left, box.top}, {box.right, box.bottom}};
            // Turns client pixels into screen pixels. The pattern wants left, top, width and
            // height: a box from (4, 2) to (40, 18) in a client area at (100, 200) gives 104, 202,
            // 36, 16.
            MapWindowPoints(source->AutomationWindow(), nullptr, corners, 2);
            values = {static_cast<double>(corners[0].x), static_cast<double>(corners[0].y),
                      static_cast<double>(corners[1].x - corners[0].x), static_cast<double>(corners[1].y - corners[0].y)};
        }
        *rectangles = Uia().createVector(VT_R8, 0, static_cast<ULONG>(values.size()));
        if (*rectangles == nullptr) return E_OUTOFMEMORY;
        for (LONG index = 0; index < static_cast<LONG>(values.size()); ++index) {
            Uia().putElement(*rectangles, &index, &values[static_cast<std::size_t>(index)]);
        }
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetEnclosingElement(IRawElementProviderSimple** element) override {
        if (element == nullptr) return E_POINTER;
        *element = nullptr;
        if (Source() == nullptr) return kGone;
        *element = owner_.Element();
        (*element)->AddRef();
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE GetText(int maxLength, BSTR* text) override {
        if (text == nullptr) return E_POINTER;
        *text = nullptr;
        // -1 asks for the whole range and 0 for an empty string; anything lower is refused.
        if (maxLength < -1) return E_INVALIDARG;
        const EditAutomationSource* source = Source();
        if (source == nullptr) return kGone;
        Clamp();
        int length = end_ - start_;
        // The limit counts UTF-16 code units, not characters.
        if (maxLength >= 0) length = std::min(length, maxLength);
        *text = Uia().allocateString(reinterpret_cast<const OLECHAR*>(source->AutomationText().data() + start_),
                                     static_cast<UINT>(length));
        return *text != nullptr ? S_OK : E_OUTOFMEMORY;
    }

    // An empty range moves as a caret does; any other spans one whole unit
    // after the move, from the start of the unit that held its start, and
    // does not move onto the text's end, where no unit starts.
    HRESULT STDMETHODCALLTYPE Move(uia::TextUnit unit, int count, int* moved) override {
        if (moved == nullptr) return E_POINTER;
        *moved = 0;
        const EditAutomationSource* source = Source();
        if (source == nullptr) return kGone;
        Clamp();
        // A count of zero leaves the range as it is, without widening it to a unit.
        if (count == 0) return S_OK;
        const TextUnits units(*source, unit);
        const bool empty = start_ == end_;
        int at = empty ? start_ : units.StartAtOrBefore(start_);
        int done = 0;
        while (done != count) {
            const int next = count > 0 ? units.Next(at) : units.Previous(at);
            // Stops at either end of the text. With words in "-0.5 1e-300", the range [1, 3) moved
            // by 2 starts from 0 and reaches 5; the next step would be 11, the size, so it stops
            // with 1 move done and the range [5, 11). By line, a range that isn't empty can't move
            // at all.
            if (next == at || (!empty && next >= units.Size())) break;
            at = next;
            done += count > 0 ? 1 : -1;
        }
        *moved = done;
        // If no step was possible, the range keeps its old ends, even when they lie inside a unit.
        if (done == 0) return S_OK;
        start_ = at;
        end_ = empty ? at : units.Next(at);
        return S_OK;
    }

    // Moves one end by whole units; the other follows where it is passed.
    HRESULT STDMETHODCALLTYPE MoveEndpointByUnit(uia::TextPatternRangeEndpoint endpoint, uia::TextUnit unit, int count,
                                                 int* moved) override {
        if (moved == nullptr) return E_POINTER;
        *moved = 0;
        const EditAutomationSource* source = Source();
        if (source == nullptr) return kGone;
        Clamp();
        const TextUnits units(*source, unit);
        int at = Endpoint(endpoint);
        int done = 0;
        while (done != count) {
            // Unlike Move, this may reach the text's end. An end inside a unit first goes to that
            // unit's edge, which counts as one step.
            const int next = count > 0 ? units.Next(at) : units.Previous(at);
            if (next == at) break;
            at = next;
            done += count > 0 ? 1 : -1;
        }
        *moved = done;
        SetEndpoint(endpoint, at);
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE MoveEndpointByRange(uia::TextPatternRangeEndpoint endpoint, uia::ITextRangeProvider* target,
                                                  uia::TextPatternRangeEndpoint targetEndpoint) override {
        const TextRange* other = Ours(target);
        if (other == nullptr) return E_INVALIDARG;
        if (Source() == nullptr) return kGone;
        Clamp();
        other->Clamp();
        // The target may be this same range: its endpoint is read before anything is set, so the
        // range then collapses to one of its ends.
        SetEndpoint(endpoint, other->Endpoint(targetEndpoint));
        return S_OK;
    }

    // The range becomes the edit's selection, with the caret at its end, as EM_SETSEL leaves it.
    HRESULT STDMETHODCALLTYPE Select() override {
        EditAutomationSource* source = Source();
        if (source == nullptr) return kGone;
        Clamp();
        source->AutomationSelect(start_, end_);
        return S_OK;
    }

    // The edit has one selection.
    HRESULT STDMETHODCALLTYPE AddToSelection() override { return uia::kInvalidOperation; }
    HRESULT STDMETHODCALLTYPE RemoveFromSelection() override { return uia::kInvalidOperation; }

    // The line scrolls to follow the caret only: a range out of view is
    // brought in by selecting it (Select), as with the system's edit.
    HRESULT STDMETHODCALLTYPE ScrollIntoView(BOOL alignToTop) override {
        static_cast<void>(alignToTop);
        const EditAutomationSource* source = Source();
        if (source == nullptr) return kGone;
        Clamp();
        const auto [first, last] = VisiblePositions(*source);
        // Only the start is tested, and the end of the visible part counts as in view, so a caret
        // standing behind the last visible character is accepted.
        return start_ >= first && start_ <= last ? S_OK : uia::kNotSupported;
    }

    // No embedded objects.
    HRESULT STDMETHODCALLTYPE GetChildren(SAFEARRAY** children) override {
        if (children == nullptr) return E_POINTER;
        *children = nullptr;
        if (Source() == nullptr) return kGone;
        *children = Uia().createVector(VT_UNKNOWN, 0, 0);
        return *children != nullptr ? S_OK : E_OUTOFMEMORY;
    }

private:
    // Private, so that a range can be ended only through Release. The owner must not be used after
    // this line, as this may be the element's last reference.
    ~TextRange() { owner_.Element()->Release(); }

    EditAutomationSource* Source() const { return owner_.Source(); }

    // A range of the same element, or nothing (another element's, or a client's own object).
    const TextRange* Ours(uia::ITextRangeProvider* range) const {
        void* ours = nullptr;
        // An object of another kind refuses the private identity. The pointer received carries no
        // reference, so it is used within the call and not released.
        if (range == nullptr || FAILED(range->QueryInterface(kOurRange, &ours)) || ours == nullptr) return nullptr;
        const auto* other = static_cast<const TextRange*>(ours);
        // A range of another edit has the right class, but its positions mean nothing in this
        // text.
        return &other->owner_ == &owner_ ? other : nullptr;
    }

    // The text may have become shorter since the range was made.
    void Clamp() const {
        // The caller must have found Source not null, as it is used here without a test.
        const auto size = static_cast<int>(owner_.Source()->AutomationText().size());
        // The end is cut first and the start then held to it: with a size of 5, [3, 9) becomes [3,
        // 5) and [7, 9) becomes [5, 5). The cut is lasting; the range doesn't grow back with the
        // text.
        end_ = std::min(end_, size);
        start_ = std::min(start_, end_);
    }

    int Endpoint(uia::TextPatternRangeEndpoint endpoint) const {
        return endpoint == uia::TextPatternRangeEndpoint_Start ? start_ : end_;
    }
    void SetEndpoint(uia::TextPatternRangeEndpoint endpoint, int at) {
        if (endpoint == uia::TextPatternRangeEndpoint_Start) {
            start_ = at;
            // Pushes the other end along, so the range becomes empty rather than reversed: [0, 5)
            // with its start set to 11 becomes [11, 11).
            end_ = std::max(end_, at);
        } else {
            end_ = at;
            start_ = std::min(start_, at);
        }
    }

    static void Lower(std::u16string& text) {
        if (!text.empty()) CharLowerBuffW(reinterpret_cast<wchar_t*>(text.data()), static_cast<DWORD>(text.size()));
    }

    TextRangeOwner& owner_;
    // start_ <= end_ holds after each change. They are mutable because Clamp also adjusts the
    // other range of a comparison, which is reached through a const pointer.
    mutable int start_, end_;
    // Starts at one, the reference that the creator hands to its caller.
    LONG references_ = 1;
};

}  // namespace

// The positions aren't checked against the text here; ends beyond it are cut when a call first
// clamps the range.
uia::ITextRangeProvider* NewTextRange(TextRangeOwner& owner, int start, int end) {
    return new TextRange(owner, start, end);
}

}  // namespace toolkit::win32
