#include "toolkit/error_box_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "toolkit/error_box.h"

namespace toolkit {
namespace {

// A font of 6 pixels a character (a blank too) and rows of 13, on a
// 1024 x 768 screen, with room for the text of 900 x 660.
ErrorBoxMeasures Screen() {
    ErrorBoxMeasures m;
    m.averageCharacterWidth = 6;
    m.rowHeight = 13;
    m.fixedLinesWidth = 6 * static_cast<int>(kErrorBoxOkLine.size()) + 1;
    m.room = {900, 660};
    m.workAreaHeight = 768;
    m.plainPadding = 2;
    m.framedPadding = 4;
    m.scrollBarWidth = 17;
    return m;
}

double SixPixels(std::size_t, std::size_t) { return 6; }

std::u16string BoxText(const std::u16string& message) {
    std::u16string text = message + u"\r\r";
    for (const char c : kErrorBoxOkLine) text += static_cast<char16_t>(c);
    text += u'\r';
    for (const char c : kErrorBoxCancelLine) text += static_cast<char16_t>(c);
    return text;
}

TEST(ErrorBoxLayout, AShortTextStandsPlainAsWideAsAFixedLineAndShowsEveryRow) {
    const ErrorBoxMeasures m = Screen();
    const ErrorBoxLayout layout = LayOutErrorBox(BoxText(u"\"abc\" is not a valid boolean."), m, SixPixels);
    EXPECT_FALSE(layout.scrolls);
    EXPECT_EQ(layout.lineWidth, 480);  // eighty average characters
    EXPECT_EQ(layout.view.Width, m.fixedLinesWidth + 2 * m.plainPadding);
    ASSERT_EQ(layout.rows.rows.size(), 4u);  // the message, an empty row, the two fixed lines
    EXPECT_EQ(layout.rows.rows[3].length, kErrorBoxCancelLine.size());
    EXPECT_EQ(layout.view.Height, 4 * 13 + 2 * m.plainPadding);
    EXPECT_EQ(layout.visibleRows, 4);
}

TEST(ErrorBoxLayout, ALongWordWrapsAtEightyCharactersAndTheFixedLinesStayWhole) {
    const ErrorBoxLayout layout = LayOutErrorBox(BoxText(std::u16string(1000, u'W')), Screen(), SixPixels);
    EXPECT_FALSE(layout.scrolls);
    EXPECT_EQ(layout.lineWidth, 480);
    EXPECT_EQ(layout.rows.rows[0].length, 79u);  // 79 characters of 6 pixels in 476
    // Then as narrow as those rows.
    EXPECT_EQ(layout.view.Width, 79 * 6 + 4);
    EXPECT_EQ(layout.rowWidth, 79 * 6);
    const auto& rows = layout.rows.rows;
    EXPECT_EQ(rows[rows.size() - 2].length, kErrorBoxOkLine.size());
    EXPECT_EQ(rows.back().length, kErrorBoxCancelLine.size());
}

TEST(ErrorBoxLayout, ANarrowScreenNarrowsTheLineEvenBelowAFixedLine) {
    ErrorBoxMeasures m = Screen();
    m.room.Width = 200;
    const ErrorBoxLayout layout = LayOutErrorBox(BoxText(u"x"), m, SixPixels);
    EXPECT_EQ(layout.lineWidth, 200);
    EXPECT_LE(layout.view.Width, 200);
}

// A megabyte scrolls in a framed field of whole rows, at every row height
// (the DPIs from 96 to 192 and a large font), on a usual, a small and a
// tiny screen: half the screen or ten rows, within the room.
TEST(ErrorBoxLayout, ATextBeyondTheScreenScrollsInWholeRows) {
    const std::u16string megabyte = BoxText(std::u16string(1 << 20, u'7'));
    struct Screen_ {
        int rowHeight, roomHeight, workAreaHeight;
    };
    const Screen_ screens[] = {{13, 660, 768}, {16, 660, 768}, {20, 660, 768}, {23, 660, 768},
                               {26, 660, 768}, {13, 480, 600}, {23, 150, 200}, {40, 30, 60}};
    for (const auto& [rowHeight, roomHeight, workAreaHeight] : screens) {
        ErrorBoxMeasures m = Screen();
        m.rowHeight = rowHeight;
        m.room.Height = roomHeight;
        m.workAreaHeight = workAreaHeight;
        const ErrorBoxLayout layout = LayOutErrorBox(megabyte, m, SixPixels);
        SCOPED_TRACE(testing::Message() << "rows of " << rowHeight << ", room " << roomHeight);
        ASSERT_TRUE(layout.scrolls);
        EXPECT_TRUE(layout.rows.complete);
        EXPECT_EQ((layout.view.Height - 2 * m.framedPadding) % rowHeight, 0);
        EXPECT_EQ(layout.visibleRows * rowHeight + 2 * m.framedPadding, layout.view.Height);
        EXPECT_GE(layout.visibleRows, 1);
        if (layout.visibleRows > 1) {
            EXPECT_LE(layout.view.Height, roomHeight);
        }
        const int most = std::min(roomHeight, std::max(workAreaHeight / 2, 10 * rowHeight));
        EXPECT_GT(layout.view.Height + rowHeight, most);  // no whole row more would fit
        EXPECT_EQ(layout.rowWidth, 480 - 2 * m.framedPadding - m.scrollBarWidth);
        EXPECT_EQ(layout.rows.rows.back().length, kErrorBoxCancelLine.size());
    }
}

TEST(ErrorBoxLayout, TheRowsThatFillTheScreenExactlyStillStandPlain) {
    ErrorBoxMeasures m = Screen();
    // The message takes 46 rows and the box's text 49: just the room's.
    m.room.Height = 49 * 13 + 2 * m.plainPadding;
    EXPECT_FALSE(LayOutErrorBox(BoxText(std::u16string(46 * 79, u'W')), m, SixPixels).scrolls);
    EXPECT_TRUE(LayOutErrorBox(BoxText(std::u16string(46 * 79 + 1, u'W')), m, SixPixels).scrolls);
}

}  // namespace
}  // namespace toolkit
