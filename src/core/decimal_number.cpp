#include "core/decimal_number.h"

#include <cstdint>
#include <limits>

#include "core/conversion_errors.h"
#include "core/powers_of_ten.h"

namespace core {

namespace {

// The first scaling step applies 10^4930 when the net exponent exceeds it.
constexpr std::int64_t kFirstScalingStep = 4930;

// From this net exponent on, the second step's power of ten overflows as it
// is built, whatever the digits and the direction.
constexpr std::int64_t kSmallestOverflowingExponent = kFirstScalingStep + kLargestPowerOfTen + 1;

// Exponent digits stop counting here. The smallest net exponent that
// overflows is 9863 and at most 255 fraction digits can be subtracted, so
// every exponent at or past this ceiling overflows, as it would unbounded.
constexpr std::int64_t kExponentCeiling = 1'000'000'000;

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr unsigned DigitValue(char c) { return static_cast<unsigned>(c - '0'); }

// The first byte at or after p that is not a digit.
constexpr const char* SkipDigits(const char* p, const char* end) {
    while (p != end && IsDigit(*p)) ++p;
    return p;
}

// The top 64 bits of a product of 67 or 68 bits, dropping `shift` (3 or 4)
// bits and rounding to nearest, ties to even, without a branch: one more
// than half a unit, less one for an even kept part, carries into it.
template <unsigned shift>
constexpr std::uint64_t RoundedTop(wide::U128 product) {
    const std::uint64_t kept = (product.hi << (64 - shift)) | (product.lo >> shift);
    const std::uint64_t rest = product.lo & ((1ULL << shift) - 1);
    return kept + ((rest + (1ULL << (shift - 1)) - 1 + (kept & 1U)) >> shift);
}

// From this significand on, ten times it has 68 bits (its top part is 8 or 9).
constexpr std::uint64_t kTenTimesHas68Bits = 0xCCCC'CCCC'CCCC'CCCDULL;
static_assert(wide::Multiply(kTenTimesHas68Bits, 10).hi == 8 && wide::Multiply(kTenTimesHas68Bits - 1, 10).hi == 7);

// Ten times m, rounded, for m = significand * 2^(biased - bias - 63) with
// the top bit set. The product has 68 bits when the significand is at least
// kTenTimesHas68Bits, else 67; both roundings are worked out and one kept,
// which is shorter than a shift by a variable count. The rounding never
// carries out of 64 bits: a kept part of 2^64 - 1 needs a product in
// [2^67 - 8, 2^67), whose only multiple of ten, 2^67 - 8, has nothing to
// round. A mantissa stays below 10^255, far from overflow.
//
// In 32-bit WebAssembly the 128-bit product is taken by 32-bit halves, which
// makes the chain from one digit to the next much longer; there the two
// roundings come from the significand s alone, the same bits: for
// s = 4q + r, 10s / 8 = 5s / 4 is s + q with 2r eighths dropped, and for
// s = 8q + r, 10s / 16 = 5s / 8 is 5q + 5r / 8 with 2 (5r mod 8) sixteenths
// dropped. Elsewhere the one product is as quick, and the code stays as it was.
constexpr void TimesTenRounded(std::uint64_t& significand, int& biased) {
    // Which rounding it is follows the digits at random, so it is chosen by
    // a mask: a branch would often be mispredicted.
#if defined(__wasm32__)
    const std::uint64_t s = significand;
    const std::uint64_t kept3 = s + (s >> 2);  // wraps for a 68-bit product, not chosen then
    const std::uint64_t rounded3 = kept3 + ((2 * (s & 3U) + 3 + (kept3 & 1U)) >> 3);
    const std::uint64_t fiveR = 5 * (s & 7U);
    const std::uint64_t kept4 = 5 * (s >> 3) + (fiveR >> 3);
    const std::uint64_t rounded4 = kept4 + ((2 * (fiveR & 7U) + 7 + (kept4 & 1U)) >> 4);
    const std::uint64_t wider = s >= kTenTimesHas68Bits ? 1U : 0U;
    const std::uint64_t mask = 0 - wider;
    significand = (rounded4 & mask) | (rounded3 & ~mask);
#else
    const wide::U128 product = wide::Multiply(significand, 10);
    const std::uint64_t wider = product.hi >> 3;  // 1 for 8 or 9, else 0
    const std::uint64_t mask = 0 - wider;
    significand = (RoundedTop<4>(product) & mask) | (RoundedTop<3>(product) & ~mask);
#endif
    biased += 3 + static_cast<int>(wider);
}

// m = m * 10 + digit, each operation rounded in the extended format. While
// the value fits a 64-bit integer both operations are exact and done in
// one. Once a unit in the last place is 32 or more, a digit (at most 9,
// under half a unit) leaves the rounded product as it is, so the remaining
// digits only count: each multiplies by ten.
class Mantissa {
public:
    // Takes digits in order until their values stop mattering; gives how many it took.
    std::size_t Push(std::string_view digits) {
        std::size_t i = 0;
        if (!rounded_) {
            for (; i != digits.size() && exact_ < kExactLimit; ++i) exact_ = exact_ * 10 + DigitValue(digits[i]);
            if (i == digits.size()) return i;
            rounded_ = true;
            value_ = ExtendedFromUint64(exact_);
        }
        for (; i != digits.size() && !DigitsStopMattering(); ++i) {
            value_ = AddSmallInteger(Multiply(value_, kExtendedTen), DigitValue(digits[i]));
        }
        return i;
    }

    // The value after `count` further digits that no longer matter.
    Extended Value(std::size_t count) const {
        if (!rounded_) return ExtendedFromUint64(exact_);
        std::uint64_t significand = value_.significand;
        int biased = value_.BiasedExponent();
        for (; count != 0; --count) TimesTenRounded(significand, biased);
        return {static_cast<std::uint16_t>(biased), significand};
    }

private:
    bool DigitsStopMattering() const { return value_.BiasedExponent() - extended_detail::kBias - 63 >= 5; }

    // Below this, exact_ * 10 + 9 still fits in 64 bits.
    static constexpr std::uint64_t kExactLimit = std::numeric_limits<std::uint64_t>::max() / 10;

    std::uint64_t exact_ = 0;
    bool rounded_ = false;
    Extended value_{};
};

// All the digits, integer and fraction, read as one integer.
Extended MantissaOf(const DecimalForm& form) {
    Mantissa mantissa;
    const std::size_t digits = form.integerDigits.size() + form.fractionDigits.size();
    std::size_t taken = mantissa.Push(form.integerDigits);
    if (taken == form.integerDigits.size()) taken += mantissa.Push(form.fractionDigits);
    return mantissa.Value(digits - taken);
}

Extended Scale(Extended m, Extended power, bool divide) {
    return divide ? Divide(m, power) : Multiply(m, power);
}

// m * 10^n or m / 10^n, scaled as the conversion defines it.
Extended ScaleByPowerOfTen(Extended m, std::int64_t n, bool divide) {
    if (n > kFirstScalingStep) {
        m = Scale(m, PowerOfTen(static_cast<int>(kFirstScalingStep)), divide);
        n -= kFirstScalingStep;
    }
    if (n > kLargestPowerOfTen) throw FloatOverflowError();  // building 10^n overflows
    if (n != 0) m = Scale(m, PowerOfTen(static_cast<int>(n)), divide);  // by 10^0 = 1 is exact
    return m;
}

// The digits in front of the first nonzero one, across the point.
std::size_t LeadingZeros(const DecimalForm& form) {
    const std::size_t inInteger = form.integerDigits.find_first_not_of('0');
    if (inInteger != std::string_view::npos) return inInteger;
    const std::size_t inFraction = form.fractionDigits.find_first_not_of('0');
    return form.integerDigits.size() + (inFraction != std::string_view::npos ? inFraction : form.fractionDigits.size());
}

// Kept inline in the conversion, whose form then stays in registers.
[[gnu::always_inline]] inline std::optional<DecimalForm> ReadForm(std::string_view text) {
    if (text.size() > kLongestNumberText) return std::nullopt;
    const char* p = text.data();
    const char* const end = p + text.size();
    DecimalForm form;

    while (p != end && (*p == ' ' || *p == '\t')) ++p;
    if (p != end && (*p == '+' || *p == '-')) form.negative = *p++ == '-';

    const char* const integer = p;
    p = SkipDigits(p, end);
    form.integerDigits = {integer, static_cast<std::size_t>(p - integer)};
    if (p != end && *p == '.') {
        const char* const fraction = ++p;
        p = SkipDigits(p, end);
        form.fractionDigits = {fraction, static_cast<std::size_t>(p - fraction)};
    }
    if (form.integerDigits.empty() && form.fractionDigits.empty()) return std::nullopt;

    bool exponentNegative = false;
    std::int64_t exponent = 0;
    if (p != end && (*p == 'E' || *p == 'e')) {
        ++p;
        if (p != end && (*p == '+' || *p == '-')) exponentNegative = *p++ == '-';
        if (p == end || !IsDigit(*p)) return std::nullopt;
        for (; p != end && IsDigit(*p); ++p) {
            if (exponent < kExponentCeiling) exponent = exponent * 10 + DigitValue(*p);
        }
    }
    // Multiplying or dividing by 10^0 alike leaves the mantissa exact, so the
    // direction follows the sign of the net exponent alone.
    const auto fractionDigits = static_cast<std::int64_t>(form.fractionDigits.size());
    form.netExponent = exponentNegative ? -(exponent + fractionDigits) : exponent - fractionDigits;
    form.complete = p == end;
    return form;
}

}  // namespace

std::optional<DecimalForm> ReadDecimalForm(std::string_view text) { return ReadForm(text); }

Extended EvaluateDecimalForm(const DecimalForm& form) {
    Extended m = MantissaOf(form);
    if (form.negative) m = m.Negated();  // the sign comes before any scaling
    const bool divide = form.netExponent < 0;
    return ScaleByPowerOfTen(m, divide ? -form.netExponent : form.netExponent, divide);
}

// Let the value be v = M * 10^e for the digits' integer M with s significant
// digits, so 10^E <= |v| < 10^(E+1) for E = s - 1 + e. Each rounding of
// the evaluation moves a result in the normal range by a factor within
// 1 +- 2^-64, and below it (under 2^-16382) by at most 2^-16446. There are
// at most 510 of them in the mantissa (two a digit), 4930 + 4932 in the
// powers and 2 in the scaling; a power divides, so its factors count as
// 1 +- 2^-63. All together, (1 + 2^-63)^10374 < 1 + 2^-49. Only the last
// scaling can land below the normal range (a first division leaves at
// least 10^-4930), and only for values settled as zero below, where 2^-16446
// is nothing against 2^-1075. So the evaluated value lies within a factor
// 1 +- 2^-49 of v, against these margins:
// - E <= -325: |v| < 10^-324 < 2^-1075 / 2.4, so the double is zero. Dividing
//   cannot overflow, and net exponents of 9863 on have been taken first.
// - -323 <= E <= 307: 2^-1075 * 4 < 10^-323 <= |v| < 10^308 < 2^1024 / 1.7;
//   the double is nonzero and finite. Then |e| < 600, so one power, built
//   without overflow, and one scaling do it.
// - E >= 309: |v| >= 10^309 > 2^1024 * 5.5, so the evaluation or the
//   rounding to double overflows; either way FloatOverflowError.
// E = -324 and E = 308 are left to the evaluation. Zero digits stay zero
// exactly through every step, where only building a power can overflow.
std::optional<bool> SettledTruthValue(const DecimalForm& form) {
    if (!form.complete) return std::nullopt;  // only the evaluation's overflow would count
    const std::int64_t n = form.netExponent < 0 ? -form.netExponent : form.netExponent;
    if (n >= kSmallestOverflowingExponent) throw FloatOverflowError();
    const std::size_t digits = form.integerDigits.size() + form.fractionDigits.size();
    const std::size_t zeros = LeadingZeros(form);
    if (zeros == digits) return false;
    const std::int64_t e = static_cast<std::int64_t>(digits - zeros) - 1 + form.netExponent;
    if (e <= -325) return false;
    if (e >= 309) throw FloatOverflowError();
    if (e >= -323 && e <= 307) return true;
    return std::nullopt;
}

std::optional<bool> NumberTruthValue(std::string_view text) {
    const std::optional<DecimalForm> form = ReadForm(text);
    if (!form) return std::nullopt;
    // Most numbers are settled by their order of magnitude alone.
    if (const std::optional<bool> settled = SettledTruthValue(*form)) return *settled;
    const Extended number = EvaluateDecimalForm(*form);  // may overflow, even with bytes left over
    if (!form->complete) return std::nullopt;
    return RoundToDouble(number) != 0.0;
}

std::optional<Extended> ParseDecimalNumber(std::string_view text) {
    const std::optional<DecimalForm> form = ReadForm(text);
    if (!form) return std::nullopt;
    const Extended m = EvaluateDecimalForm(*form);
    if (!form->complete) return std::nullopt;
    return m;
}

}  // namespace core
