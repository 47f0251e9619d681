/*
 * Checks the colour arithmetic in three steps: the luminance of one colour, the contrast of two,
 * and the text colour chosen for a box. Each test walks a table of worked figures, and failures
 * name colours as #rrggbb. The last test also measures its result with ContrastRatio, so the
 * chosen colour must be readable as well as the expected one.
 */
#include "toolkit/contrast.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using toolkit::ContrastRatio;
using toolkit::ReadableTextColor;
using toolkit::RelativeLuminance;
using toolkit::Rgb;

constexpr Rgb Grey(std::uint8_t value) { return {value, value, value}; }
constexpr Rgb kYellow{255, 255, 0};

std::string Name(Rgb c) {
    // Room for '#', six hex digits and the closing null, which is exact while each component is at
    // most 255.
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.red, c.green, c.blue);
    return text;
}

TEST(RelativeLuminance, WeighsTheLinearisedComponents) {
    struct Case {
        Rgb colour;
        double luminance;
    };
    // Yellow is the sum of the red and green weights, 0.2126 + 0.7152 = 0.9278.
    const std::vector<Case> cases = {
        {Grey(0), 0.0},
        {Grey(255), 1.0},
        {{255, 0, 0}, 0.2126},
        {{0, 255, 0}, 0.7152},
        {{0, 0, 255}, 0.0722},
        {kYellow, 0.9278},
        {Grey(128), 0.2158605},
        // Either side of the break between the linear part and the power curve.
        {Grey(10), 10 / 255.0 / 12.92},
        {Grey(11), 0.0033465},
    };
    // The tolerance is tight enough to tell the formulas apart at grey 11: the linear part would
    // give 0.0033388, about 8e-6 below the expected value.
    for (const Case& c : cases) EXPECT_NEAR(RelativeLuminance(c.colour), c.luminance, 1e-6) << Name(c.colour);
}

TEST(ContrastRatio, GivesTheKnownFiguresEitherWayRound) {
    struct Case {
        Rgb first, second;
        double ratio;
    };
    const std::vector<Case> cases = {
        {Grey(0), Grey(255), 21.0},
        {kYellow, kYellow, 1.0},
        {Grey(0x76), Grey(255), 4.54},  // the lightest grey that passes on white
        {Grey(0x77), Grey(255), 4.48},  // the next one fails
        {{255, 0, 0}, Grey(255), 4.00},
        {{0, 0, 255}, Grey(255), 8.59},
        {Grey(128), Grey(0), 5.32},
        {Grey(128), Grey(255), 3.95},
        {kYellow, Grey(0), 19.56},
        {kYellow, Grey(255), 1.07},
        // A dark scheme's window text on the two kinds of box.
        {Grey(0xee), kYellow, 1.08},
        {Grey(0xee), Grey(255), 1.16},
        {Grey(0x2d), Grey(0x44), 1.41},
    };
    for (const Case& c : cases) {
        // Half a unit of the table's second decimal.
        EXPECT_NEAR(ContrastRatio(c.first, c.second), c.ratio, 0.005) << Name(c.first) << " on " << Name(c.second);
        // Exact equality on doubles: swapping the arguments may not change even the last bit.
        EXPECT_EQ(ContrastRatio(c.first, c.second), ContrastRatio(c.second, c.first)) << Name(c.first);
    }
}

TEST(ReadableTextColor, KeepsTheWindowTextWhenItReadsElseTakesTheBetterOfBlackAndWhite) {
    struct Case {
        const char* what;
        Rgb box, windowText, drawn;
    };
    const std::vector<Case> cases = {
        {"light scheme, gate", kYellow, Grey(0), Grey(0)},
        {"light scheme, output", Grey(255), Grey(0), Grey(0)},
        {"passing grey text kept although black reads better", kYellow, {0x2e, 0x34, 0x36}, {0x2e, 0x34, 0x36}},
        {"threshold, 4.54 : 1 kept", Grey(255), Grey(0x76), Grey(0x76)},
        {"threshold, 4.48 : 1 replaced", Grey(255), Grey(0x77), Grey(0)},
        {"dark scheme, gate", kYellow, Grey(0xee), Grey(0)},
        {"dark scheme, output", Grey(255), Grey(0xee), Grey(0)},
        {"white text on black kept", Grey(0), Grey(255), Grey(255)},
        {"dark grey text on a dark grey box", Grey(0x2d), Grey(0x44), Grey(255)},
        {"light text on a light grey box", Grey(0xdd), Grey(0xee), Grey(0)},
        // Around the grey on which black and white read equally well.
        {"mid grey, black reads better", Grey(0x76), Grey(0x80), Grey(0)},
        {"mid grey, white reads better", Grey(0x75), Grey(0x80), Grey(255)},
    };
    for (const Case& c : cases) {
        const Rgb drawn = ReadableTextColor(c.box, c.windowText);
        EXPECT_EQ(Name(drawn), Name(c.drawn)) << c.what;
        // Black or white can always meet this: a box's ratios with the two multiply to 21, so the
        // larger is at least about 4.58.
        EXPECT_GE(ContrastRatio(drawn, c.box), toolkit::kMinimumTextContrast) << c.what;
    }
}

}  // namespace
