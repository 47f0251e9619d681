#include "toolkit/editing/single_undo.h"

namespace toolkit::editing {

void SingleUndo::Removed(int position, std::u16string_view removed) {
    if (removed.empty()) return;
    const int end = position + static_cast<int>(removed.size());
    if (insertedCount_ == 0 && !removed_.empty() && position == position_) {
        removed_.append(removed);  // Delete on: the removal grows to the right
    } else if (insertedCount_ == 0 && !removed_.empty() && end == position_) {
        removed_.insert(0, removed);  // Backspace on: it grows to the left
        position_ = position;
    } else {
        removed_.assign(removed);
        position_ = position;
    }
    // What was put in before is no longer where it was.
    insertedCount_ = 0;
}

void SingleUndo::Inserted(int position, int count) {
    if (count <= 0) return;
    if (position == position_ || (insertedCount_ > 0 && position == position_ + insertedCount_)) {
        // Put in where the removal was, or typed on at the end of what was put in.
        insertedCount_ += count;
    } else {
        position_ = position;
        insertedCount_ = count;
        removed_.clear();
    }
}

void SingleUndo::Forget() {
    removed_.clear();
    insertedCount_ = 0;
}

}  // namespace toolkit::editing
