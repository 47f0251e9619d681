// Readable text on a coloured box: relative luminance and contrast ratio as
// WCAG 2 defines them, and the choice of a text colour with enough contrast.
// Plain C++ without any toolkit types, so that every back end draws its
// labels by the same rule.
#pragma once

#include <cstdint>

namespace toolkit {

// A colour as 8-bit sRGB components.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};

// The least contrast of text with its background that WCAG 2 (success
// criterion 1.4.3, contrast minimum) asks for normal-sized text.
inline constexpr double kMinimumTextContrast = 4.5;

// Relative luminance, 0 for black to 1 for white: each component linearised
// from sRGB, then weighted 0.2126 red, 0.7152 green, 0.0722 blue.
double RelativeLuminance(Rgb colour);

// Contrast ratio (L1 + 0.05) / (L2 + 0.05), L1 the lighter of the two
// luminances: 1 for equal colours up to 21 for black and white. Symmetric.
double ContrastRatio(Rgb first, Rgb second);

// The colour to draw text in on a box: the window-text colour when its
// contrast with the box is at least kMinimumTextContrast, else black or
// white, whichever has the higher contrast with the box (black on a tie).
Rgb ReadableTextColor(Rgb box, Rgb windowText);

}  // namespace toolkit
