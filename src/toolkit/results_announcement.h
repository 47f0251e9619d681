// What a screen reader is told after a click that sets the outputs (the
// labels that show a value, TLabel::AnnouncesCaption): each output by what
// it is and what it now shows, in the order the click set them, said once,
// while the focus stays where it is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

class TLabel;

// A caption as a screen reader hears it: without the blanks at its end,
// which only widen a label's box.
std::string_view SpokenCaption(std::string_view caption);

// The name a reader hears for an output: what it is (its stored
// AccessibleName) and then what it shows, "перенос False"; without a
// stored name, what it shows alone. The caption on the screen is never
// changed by it: the name only adds to it.
std::string OutputSpokenName(std::string_view name, std::string_view value);

// The outputs one click sets. Each is listed once, in the order it was first
// set, with what a reader heard of it before the click and hears now. When
// any of them changed, all of them are spoken, so that the whole result is
// heard in one go; when none changed (the same inputs again), nothing is,
// so the same result is never said twice over. A click that fails sets
// nothing, and only its error box is heard.
class ResultsAnnouncement {
public:
    struct Output {
        const void* key;  // which output: the same key is the same output
        std::string name;
        std::string before;
        std::string value;
    };

    // One caption set: `before` and `value` as a reader hears them (SpokenCaption).
    void Set(const void* key, std::string_view name, std::string_view before, std::string_view value);

    // The outputs to speak, in order; none when nothing a reader hears changed.
    std::vector<Output> ToSpeak() const;
    // Those outputs as one sentence, "перенос False, НЕ True, ИЛИ True,
    // сумма True"; empty when there is nothing to say.
    std::string Sentence() const;

private:
    std::vector<Output> outputs_;
};

// The announcement of the click being delivered: open while a button's
// click handler runs (TButton::Click), one at a time, on the GUI thread.
// Finish hands what is to be said to the back end (native::AnnounceResults).
class ClickAnnouncement {
public:
    ClickAnnouncement();
    ~ClickAnnouncement();
    ClickAnnouncement(const ClickAnnouncement&) = delete;
    ClickAnnouncement& operator=(const ClickAnnouncement&) = delete;

    void Finish();

    // TLabel::SetCaption: `label`'s caption was `before` and has just been
    // set. Only an output counts, and only while a click is delivered.
    static void CaptionSet(const TLabel& label, std::string_view before);

private:
    ResultsAnnouncement results_;
    ClickAnnouncement* enclosing_;
};

}  // namespace toolkit
