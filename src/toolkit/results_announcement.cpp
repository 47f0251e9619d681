/*
 * Gathers the captions that output labels receive during one button click and hands them to the
 * back end as a single sentence. The file-wide pointer leads CaptionSet, which is static, to the
 * innermost living ClickAnnouncement; Set then merges repeated captions of one label, and Finish
 * takes the collected list and speaks it. Without a living announcement a caption change is simply
 * not recorded.
 */
#include "toolkit/results_announcement.h"

#include <algorithm>
#include <utility>

#include "toolkit/label.h"
#include "toolkit/native.h"

namespace toolkit {

namespace {

ClickAnnouncement* open = nullptr;  // the click being delivered, if any

}  // namespace

std::string_view SpokenCaption(std::string_view caption) {
    const std::size_t end = caption.find_last_not_of(' ');
    return caption.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

std::string OutputSpokenName(std::string_view name, std::string_view value) {
    if (name.empty()) return std::string(value);
    std::string spoken(name);
    spoken += ' ';
    spoken += value;
    return spoken;
}

// Looks the key up first, so a label set twice stays at its first place in the order.
void ResultsAnnouncement::Set(const void* key, std::string_view name, std::string_view before, std::string_view value) {
    const auto found = std::find_if(outputs_.begin(), outputs_.end(), [&](const Output& o) { return o.key == key; });
    if (found != outputs_.end()) {
        // Set again in the same click: what was heard before the click stays.
        found->name = name;
        found->value = value;
        return;
    }
    outputs_.push_back({key, std::string(name), std::string(before), std::string(value)});
}

std::vector<ResultsAnnouncement::Output> ResultsAnnouncement::ToSpeak() const {
    // Going from "True" to "False" and back to "True" within one click leaves before equal to
    // value, so it counts as unchanged.
    const bool changed = std::any_of(outputs_.begin(), outputs_.end(), [](const Output& o) { return o.before != o.value; });
    return changed ? outputs_ : std::vector<Output>{};
}

std::string ResultsAnnouncement::Sentence() const {
    std::string sentence;
    for (const Output& output : ToSpeak()) {
        if (!sentence.empty()) sentence += ", ";
        sentence += OutputSpokenName(output.name, output.value);
    }
    return sentence;
}

// Announcements nest like a stack: each remembers the one it displaced and the destructor puts it
// back, so they must end in reverse order of creation.
ClickAnnouncement::ClickAnnouncement() : enclosing_(std::exchange(open, this)) {}

ClickAnnouncement::~ClickAnnouncement() { open = enclosing_; }

void ClickAnnouncement::Finish() {
    // Taking the results out leaves the member empty, so a second Finish says nothing.
    const ResultsAnnouncement results = std::exchange(results_, {});
    const std::vector<ResultsAnnouncement::Output> speak = results.ToSpeak();
    if (speak.empty()) return;
    std::vector<const native::Label*> outputs;
    // The cast back is valid because CaptionSet passes a TLabel as the key; the label must still
    // exist here.
    for (const auto& output : speak) outputs.push_back(&static_cast<const TLabel*>(output.key)->Native());
    native::AnnounceResults(results.Sentence(), outputs);
}

void ClickAnnouncement::CaptionSet(const TLabel& label, std::string_view before) {
    if (open == nullptr || !label.AnnouncesCaption()) return;
    open->results_.Set(&label, label.AccessibleName(), SpokenCaption(before), SpokenCaption(label.Caption()));
}

}  // namespace toolkit
