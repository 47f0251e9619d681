// The layer's edit as UI Automation's clients (Narrator, NVDA, JAWS, test
// tools) read a system EDIT: an element of control type Edit, named as its
// MSAA object is ("A", "B"), with the Value pattern (the text, whether it
// is read-only, setting it) and the Text pattern (ranges by character, word
// and line, the selection, the caret's range, the rectangles of the visible
// text, moving and selecting), and the events of a changed text, a changed
// selection or caret, and the focus. The edit answers WM_GETOBJECT for
// UiaRootObjectId with it; the MSAA object (edit_accessible.h) stays for
// OBJID_CLIENT, and the edit's MSAA events are sent as before.
//
// The provider reads the edit through EditAutomationSource, which the edit
// implements, and is made at the first question: uiautomationcore.dll is
// loaded only then (uia_core.h), and events are raised only once a client
// has asked.
#pragma once

#include <string>
#include <utility>

#include "toolkit/win32/api.h"

namespace toolkit::win32 {

// What the provider reads of the edit and asks of it. Positions count the
// text's UTF-16 code units; rectangles are in the edit's client pixels.
class EditAutomationSource {
public:
    virtual HWND AutomationWindow() const = 0;
    virtual const std::u16string& AutomationText() const = 0;
    virtual int AutomationAnchor() const = 0;
    virtual int AutomationCaret() const = 0;
    // The shown part of the line, [first, end).
    virtual std::pair<int, int> ShownPositions() const = 0;
    // The box of the character (grapheme cluster) that starts at `position`.
    virtual RECT CharacterBox(int position) const = 0;
    // The position nearest a point, at a character's edge.
    virtual int PositionAtPoint(POINT client) const = 0;
    virtual bool AutomationReadOnly() const = 0;
    virtual bool AutomationFocused() const = 0;
    // What a reader calls the edit, and what it adds about it (empty for nothing).
    virtual std::wstring AutomationName() const = 0;
    virtual std::wstring AutomationHelp() const = 0;
    // The grapheme boundaries of the edit's model.
    virtual int NextCharacterAfter(int position) const = 0;
    virtual int PreviousCharacterBefore(int position) const = 0;
    // Selects from `anchor` to `caret`, as a user's selection.
    virtual void AutomationSelect(int anchor, int caret) = 0;

protected:
    ~EditAutomationSource() = default;
};

class EditProvider;

// An edit's part of UI Automation: the provider, made when a client first
// asks, and the events once it is. Destroyed while the edit's window still
// exists; the provider then answers that its element is gone.
class EditAutomation {
public:
    explicit EditAutomation(EditAutomationSource& source) : source_(source) {}
    ~EditAutomation();
    EditAutomation(const EditAutomation&) = delete;
    EditAutomation& operator=(const EditAutomation&) = delete;

    // The answer to WM_GETOBJECT, or 0 where it is not UI Automation's
    // question or the system lacks UI Automation.
    LRESULT Answer(WPARAM wParam, LPARAM lParam);
    // After each change the edit shows: `textChanged` says whether its text
    // changed; a moved caret or selection it finds itself.
    void Changed(bool textChanged);
    // The edit got the keyboard focus.
    void FocusCame();

private:
    void Raise(int event) const;
    void RaiseValueChanged() const;

    EditAutomationSource& source_;
    EditProvider* provider_ = nullptr;
    bool closing_ = false;  // being destroyed: no new provider
    int anchor_ = 0, caret_ = 0;  // as the last events left them
};

}  // namespace toolkit::win32
