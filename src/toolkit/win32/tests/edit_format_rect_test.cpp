// Where the layer's edit puts its line: the system's edit's format
// rectangle as EditFormatRect asks for it and remembers it, on a hidden edit
// kept for a series of questions or made for each, against the system's own
// answer on a fresh edit for each size and font. Run on a Wine desktop.
#include "toolkit/win32/edit_format_rect.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <ostream>
#include <tuple>
#include <vector>

#include "toolkit/win32/dpi.h"

// Printed as the four edges when a comparison fails.
inline bool operator==(const RECT& a, const RECT& b) {
    return std::tie(a.left, a.top, a.right, a.bottom) == std::tie(b.left, b.top, b.right, b.bottom);
}
inline std::ostream& operator<<(std::ostream& out, const RECT& r) {
    return out << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}

namespace toolkit::win32 {
namespace {

struct Question {
    HFONT font;
    SIZE outer;
};

class EditFormatRectTest : public testing::Test {
protected:
    void SetUp() override {
        ForgetEditFormatRects();
        for (HWND& window : windows_) {
            window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 400, 200, nullptr, nullptr, Instance(), nullptr);
            ASSERT_NE(window, nullptr);
        }
    }
    void TearDown() override {
        ForgetEditFormatRects();
        for (HWND window : windows_) DestroyWindow(window);
        ReleaseDpiObjects();
    }

    // Asks each question in turn on `parent`, after all that was asked
    // before, and compares each answer with the system's on a fresh edit.
    static void ExpectTheSystemsLines(HWND parent, const std::vector<Question>& questions) {
        for (const auto& [font, outer] : questions) {
            EXPECT_EQ(EditFormatRect(parent, font, outer), MeasuredEditFormatRect(parent, font, outer))
                << outer.cx << " x " << outer.cy << " pixels";
        }
    }

    // Wide and narrow, high and low, in both orders: the margins the font
    // asks for do not fit a narrow edit, the system keeps the line at least
    // a character wide, and a low edit has no room above and below it.
    static std::vector<Question> Series(HFONT font, UINT dpi) {
        const int height = Scaled(21, dpi);
        const int width = Scaled(41, dpi);
        std::vector<Question> series;
        for (const SIZE outer : {SIZE{width, height}, SIZE{width + 1, height}, SIZE{7, height}, SIZE{4 * width, height},
                                 SIZE{12, height}, SIZE{width, height + 9}, SIZE{width, Scaled(12, dpi)},
                                 SIZE{width, 8}, SIZE{6, 8}, SIZE{width + 1, height}, SIZE{width, height}}) {
            series.push_back({font, outer});
        }
        return series;
    }

    HWND windows_[2] = {};
};

TEST_F(EditFormatRectTest, EachAnswerIsTheSystemsOnAFreshEdit) {
    for (const UINT dpi : {96U, 120U, 144U, 192U}) ExpectTheSystemsLines(windows_[0], Series(FontAt(dpi), dpi));
}

TEST_F(EditFormatRectTest, OnAKeptEditToo) {
    const MeasuringEditKept kept;
    for (const UINT dpi : {96U, 144U, 120U, 192U}) ExpectTheSystemsLines(windows_[0], Series(FontAt(dpi), dpi));
    // Another window, and back: each answer is the one on that window's edit.
    ExpectTheSystemsLines(windows_[1], Series(FontAt(120), 120));
    ExpectTheSystemsLines(windows_[0], Series(FontAt(96), 96));
}

// One hidden edit for all the questions while kept, which goes once the
// messages are read after the last keeper; none left by a question alone.
TEST_F(EditFormatRectTest, TheKeptEditGoesAfterTheLastKeeper) {
    const auto hiddenEdits = [&] {
        int count = 0;
        for (HWND child = GetWindow(windows_[0], GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
            ++count;
        }
        return count;
    };
    const auto readMessages = [] {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
    };
    {
        const MeasuringEditKept outer;
        {
            const MeasuringEditKept inner;
            EditFormatRect(windows_[0], FontAt(96), {41, 21});
            EditFormatRect(windows_[0], FontAt(96), {42, 21});
            EXPECT_EQ(hiddenEdits(), 1);
        }
        readMessages();
        EXPECT_EQ(hiddenEdits(), 1);
        EditFormatRect(windows_[0], FontAt(96), {44, 21});
        EXPECT_EQ(hiddenEdits(), 1);
    }
    readMessages();
    EXPECT_EQ(hiddenEdits(), 0);
    EditFormatRect(windows_[0], FontAt(96), {43, 21});
    EXPECT_EQ(hiddenEdits(), 0);
}

TEST_F(EditFormatRectTest, AnEditOfNoSizeHasNoLine) {
    EXPECT_EQ(EditFormatRect(windows_[0], FontAt(96), {0, 21}), RECT{});
    EXPECT_EQ(EditFormatRect(windows_[0], FontAt(96), {41, 0}), RECT{});
    const RECT line = EditFormatRect(windows_[0], FontAt(96), {41, 21});
    EXPECT_GT(line.right, line.left);
    EXPECT_GT(line.bottom, line.top);
}

}  // namespace
}  // namespace toolkit::win32
