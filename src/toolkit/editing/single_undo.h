// The one level of undo of the system's single-line EDIT, as data: what the
// last edit removed and how many code units it put in where. Typing on at
// the end of what was typed, or Backspace or Delete on from where the last
// removal was, goes on with the same edit; anything else starts a new one.
// Undo puts back what was removed in place of what was put in, and is
// itself the edit the next undo takes back: two undos leave the text as it
// was. The model (line_model.h) keeps a history of its own for QLineEdit's
// rules; the Win32 edit records this one from the model's notes instead.
#pragma once

#include <string>
#include <string_view>

namespace toolkit::editing {

class SingleUndo {
public:
    // `removed` was taken out at `position`.
    void Removed(int position, std::u16string_view removed);
    // `count` code units were put in at `position`.
    void Inserted(int position, int count);
    // Nothing to undo; the position stays where the last edit was.
    void Forget();

    bool CanUndo() const { return insertedCount_ > 0 || !removed_.empty(); }
    // What undo does: [Position(), Position() + InsertedCount()) is replaced by RemovedText().
    int Position() const { return position_; }
    int InsertedCount() const { return insertedCount_; }
    const std::u16string& RemovedText() const { return removed_; }

private:
    std::u16string removed_;
    int position_ = 0;
    int insertedCount_ = 0;
};

}  // namespace toolkit::editing
