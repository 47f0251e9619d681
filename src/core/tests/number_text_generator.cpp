#include "number_text_generator.h"

#include <array>
#include <string_view>

namespace core_testing {

namespace {

struct Boundary {
    std::string_view digits;  // significant digits: d.ddd...
    std::int64_t exponent10;  // of the first digit
    unsigned strayPercent;    // how often a stray byte follows
};

// Values at which the outcome changes, to 60 significant digits.
constexpr std::array<Boundary, 9> kBoundaries = {{
    // 2^-1075: at most this rounds to a zero double.
    {"247032822920623272088284396434110686182529901307162382212793", -324, 5},
    // 2^-1074, the smallest subnormal double, and 1.5 times it.
    {"494065645841246544176568792868221372365059802614324764425585", -324, 5},
    {"741098468761869816264853189302332058547589703921487146638378", -324, 5},
    // 2^1024 - 2^970: from here the rounding to double overflows.
    {"179769313486231580793728971405303415079934132710037826936174", 308, 5},
    // The largest value of the extended format, and the tie above it.
    {"118973149535723176502126385303097020516906332229462420044032", 4932, 50},
    {"118973149535723176505351158982948866796625400469556721895650", 4932, 50},
    // The smallest normal and the smallest denormal of the extended format.
    {"336210314311209350626267781732175260259807934484647124010883", -4932, 5},
    {"364519953188247460252840593361941981639905081569356334372098", -4951, 5},
    // Half the smallest denormal: at most this the extended format rounds to zero.
    {"182259976594123730126420296680970990819952540784678167186049", -4951, 5},
}};

constexpr std::string_view kStrayBytes = "x .e+#\t\xD0";

// Adds +1 or -1 at the last digit of a decimal digit string (no sign change).
std::string Nudge(std::string digits, bool up) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        char& d = digits[i];
        if (up) {
            if (d != '9') { ++d; return digits; }
            d = '0';
        } else {
            if (d != '0') { --d; return digits; }
            d = '9';
        }
    }
    if (up) digits.insert(digits.begin(), '1');
    return digits;
}

}  // namespace

std::string NumberTextGenerator::Next() {
    const std::uint64_t family = Below(100);
    if (family < 55) return NearBoundary();
    if (family < 80) return AroundScalingExponents();
    if (family < 90) return LongestTexts();
    return Jumble();
}

std::string NumberTextGenerator::NextAtSettlingEdges() {
    if (Chance(15)) {
        // Zero digits at net exponents of 9859 to 9866, either way.
        auto net = static_cast<std::int64_t>(9859 + Below(8));
        if (Chance(50)) net = -net;
        return Layout(std::string(1, '0'), net, Chance(10));
    }
    // Where the short way changes: settled zero, left to the evaluation,
    // settled nonzero; and on the other side settled nonzero, left, overflow.
    static constexpr std::array<std::int64_t, 4> kDecades = {-324, -323, 308, 309};
    const std::int64_t decade = kDecades[Index(kDecades.size())];
    // k significant digits: just below 10^decade (all nines), at it (a one and
    // zeros), or anywhere in the decade below or the decade from it on.
    const std::size_t k = 1 + Index(Chance(70) ? 25 : 120);
    std::string digits;
    std::int64_t exponent10 = decade - static_cast<std::int64_t>(k);  // the decade below
    switch (Below(4)) {
        case 0: digits.assign(k, '9'); break;
        case 1:
            digits.assign(1, '1');
            digits.append(k - 1, '0');
            ++exponent10;
            break;
        case 2:
            digits.assign(1, static_cast<char>('1' + Below(9)));
            for (std::size_t i = 1; i < k; ++i) digits += RandomDigit();
            break;
        default:
            digits.assign(1, static_cast<char>('1' + Below(9)));
            for (std::size_t i = 1; i < k; ++i) digits += RandomDigit();
            ++exponent10;
            break;
    }
    std::string text = Layout(digits, exponent10, Chance(10));
    if (Chance(20)) {
        // Leading zeros up to the longest number text and one byte past it.
        const std::size_t target = 254 + Index(3);
        const std::size_t start = text.find_first_of("0123456789.");
        if (text.size() < target && start != std::string::npos) text.insert(start, target - text.size(), '0');
    }
    return text;
}

std::string NumberTextGenerator::NearBoundary() {
    const Boundary& b = kBoundaries[Index(kBoundaries.size())];
    // Keep the first k significant digits, 1 to 60, most often 15 to 25.
    const std::size_t k = Chance(60) ? 15 + Index(11) : 1 + Index(b.digits.size());
    std::string digits(b.digits.substr(0, k));
    switch (Below(6)) {
        case 0: digits = Nudge(digits, true); break;
        case 1: digits = Nudge(digits, false); break;
        case 2: for (std::uint64_t i = Below(30); i > 0; --i) digits += RandomDigit(); break;
        case 3: digits += Chance(50) ? "5" : "4999999999999999999999"; break;
        case 4: {
            const char repeated = Chance(50) ? '0' : '9';  // one draw per statement keeps the order fixed
            digits.append(1 + Index(20), repeated);
            break;
        }
        default: break;
    }
    while (digits.size() > 1 && digits.front() == '0') digits.erase(0, 1);
    const auto exponent10 = b.exponent10 - static_cast<std::int64_t>(digits.size()) + 1;
    return Layout(digits, exponent10, Chance(b.strayPercent));
}

std::string NumberTextGenerator::AroundScalingExponents() {
    std::string digits;
    if (Chance(20)) {
        digits.assign(1, '0');
    } else {
        for (std::uint64_t i = 1 + Below(Chance(70) ? 4 : 40); i > 0; --i) digits += RandomDigit();
        while (digits.size() > 1 && digits.front() == '0') digits.erase(0, 1);
    }
    constexpr std::array<std::int64_t, 5> kCentres = {4930, 4932, 4933, 9862, 9863};
    std::int64_t net = 0;
    if (Chance(85)) {
        net = kCentres[Index(kCentres.size())];
        net += static_cast<std::int64_t>(Below(13)) - 6;
    } else {
        net = static_cast<std::int64_t>(Below(10000));
    }
    if (Chance(50)) net = -net;
    return Layout(digits, net, Chance(10));
}

std::string NumberTextGenerator::LongestTexts() {
    // Values of every size written out to 254, 255 or 256 bytes.
    std::string digits(1, static_cast<char>('1' + Below(9)));
    for (std::uint64_t i = Below(25); i > 0; --i) digits += RandomDigit();
    const auto exponent10 = static_cast<std::int64_t>(Below(700)) - 350;
    std::string text = Layout(digits, exponent10, false);
    const std::size_t target = 254 + Index(3);
    const std::size_t point = text.find('.');
    const std::size_t e = text.find_first_of("eE");
    if (text.size() < target) {
        const std::size_t missing = target - text.size();
        if (point != std::string::npos && Chance(50)) {
            text.insert(e == std::string::npos ? text.size() : e, missing, '0');  // trailing fraction zeros
        } else {
            const std::size_t start = text.find_first_of("0123456789.");
            text.insert(start == std::string::npos ? 0 : start, missing, '0');  // leading zeros
        }
    }
    return text;
}

std::string NumberTextGenerator::Jumble() {
    static constexpr std::string_view kBytes = " \t+-.0123456789eE5x";
    static constexpr std::array<std::string_view, 8> kWords = {"true", "FALSE", "tRuE", "False", " true",
                                                               "TRUE ", "T", "falsE"};
    if (Chance(15)) return std::string(kWords[Index(kWords.size())]);
    std::string text;
    for (std::uint64_t n = Below(16); n > 0; --n) text += kBytes[Index(kBytes.size())];
    return text;
}

std::string NumberTextGenerator::Layout(const std::string& digits, std::int64_t exponent10, bool stray) {
    std::string text;
    for (std::uint64_t i = Chance(10) ? 1 + Below(3) : 0; i > 0; --i) text += Chance(50) ? ' ' : '\t';
    if (Chance(30)) text += Chance(50) ? '-' : '+';

    const auto length = static_cast<std::int64_t>(digits.size());
    // Integer digits: all, none, or the point somewhere inside.
    const std::uint64_t shape = Below(4);
    const std::int64_t integerDigits =
        shape == 0 ? length : shape == 1 ? 0 : static_cast<std::int64_t>(Below(digits.size() + 1));
    if (Chance(20)) text.append(1 + Index(Chance(80) ? 3 : 60), '0');  // leading zeros
    text.append(digits, 0, static_cast<std::size_t>(integerDigits));

    std::int64_t fractionDigits = length - integerDigits;
    const bool point = fractionDigits > 0 || Chance(30);
    if (point) {
        text += '.';
        if (integerDigits == 0 && Chance(30)) {
            const std::size_t zeros = 1 + Index(Chance(80) ? 5 : 100);
            text.append(zeros, '0');
            fractionDigits += static_cast<std::int64_t>(zeros);
        }
        text.append(digits, static_cast<std::size_t>(integerDigits));
        if (Chance(20)) text.append(1 + Index(10), '0');  // trailing zeros add nothing to the value
    }
    // digits * 10^exponent10 = mantissa * 10^(x - fractionDigits), before trailing zeros.
    const std::int64_t x = exponent10 + fractionDigits;
    if (x != 0 || Chance(30)) {
        text += Chance(50) ? 'e' : 'E';
        if (x < 0) text += '-';
        else if (Chance(30)) text += '+';
        if (Chance(10)) text.append(1 + Index(4), '0');
        text += std::to_string(x < 0 ? -x : x);
    }
    if (stray) text += kStrayBytes[Index(kStrayBytes.size())];
    return text;
}

}  // namespace core_testing
