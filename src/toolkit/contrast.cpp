#include "toolkit/contrast.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

// One sRGB component linearised. WCAG 2 writes the break point as 0.03928
// where sRGB has 0.04045; no 8-bit value (10 is 0.0392, 11 is 0.0431) lies
// between them, so both give the same results here.
double Linear(std::uint8_t component) {
    const double c = component / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(Rgb colour) {
    return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) + 0.0722 * Linear(colour.blue);
}

double ContrastRatio(Rgb first, Rgb second) {
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Rgb ReadableTextColor(Rgb box, Rgb windowText) {
    if (ContrastRatio(box, windowText) >= kMinimumTextContrast) return windowText;
    return ContrastRatio(box, kBlack) >= ContrastRatio(box, kWhite) ? kBlack : kWhite;
}

}  // namespace toolkit
