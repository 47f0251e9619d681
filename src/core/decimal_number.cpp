#include "core/decimal_number.h"

#include <cstdint>
#include <limits>

#include "core/conversion_errors.h"
#include "core/powers_of_ten.h"

namespace core {

namespace {

// The first scaling step applies 10^4930 when the net exponent exceeds it.
constexpr std::int64_t kFirstScalingStep = 4930;

// Exponent digits stop counting here. The smallest net exponent that
// overflows is 9863 and at most 255 fraction digits can be subtracted, so
// every exponent at or past this ceiling overflows, as it would unbounded.
constexpr std::int64_t kExponentCeiling = 1'000'000'000;

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

constexpr unsigned DigitValue(char c) { return static_cast<unsigned>(c - '0'); }

// m = m * 10 + digit, each operation rounded in the extended format. While
// the value fits a 64-bit integer both operations are exact and done in one.
class Mantissa {
public:
    void Push(unsigned digit) {
        if (!extended_) {
            if (exact_ < kExactLimit) {
                exact_ = exact_ * 10 + digit;
                return;
            }
            extended_ = true;
            value_ = ExtendedFromUint64(exact_);
        }
        PushRounded(digit);
    }

    Extended Value() const { return extended_ ? value_ : ExtendedFromUint64(exact_); }

private:
    // Kept out of line: most texts never get here, and the scan stays lean.
    [[gnu::noinline]] void PushRounded(unsigned digit) {
        value_ = AddSmallInteger(Multiply(value_, kExtendedTen), digit);
    }

    // Below this, exact_ * 10 + 9 still fits in 64 bits.
    static constexpr std::uint64_t kExactLimit = std::numeric_limits<std::uint64_t>::max() / 10;

    std::uint64_t exact_ = 0;
    bool extended_ = false;
    Extended value_{};
};

Extended Scale(Extended m, Extended power, bool divide) {
    return divide ? Divide(m, power) : Multiply(m, power);
}

// The value of mantissa * 10^(+-n), scaled as the conversion defines it.
[[gnu::noinline]] Extended Evaluate(Extended m, std::int64_t n, bool divide) {
    if (n > kFirstScalingStep) {
        m = Scale(m, PowerOfTen(static_cast<int>(kFirstScalingStep)), divide);
        n -= kFirstScalingStep;
    }
    if (n > kLargestPowerOfTen) throw FloatOverflowError();  // building 10^n overflows
    if (n != 0) m = Scale(m, PowerOfTen(static_cast<int>(n)), divide);  // by 10^0 = 1 is exact
    return m;
}

}  // namespace

std::optional<Extended> ParseDecimalNumber(std::string_view text) {
    if (text.size() > kLongestNumberText) return std::nullopt;
    const char* p = text.data();
    const char* const end = p + text.size();

    while (p != end && (*p == ' ' || *p == '\t')) ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';

    Mantissa mantissa;
    std::int64_t digits = 0;
    std::int64_t fractionDigits = 0;
    for (; p != end && IsDigit(*p); ++p, ++digits) mantissa.Push(DigitValue(*p));
    if (p != end && *p == '.') {
        for (++p; p != end && IsDigit(*p); ++p, ++fractionDigits) mantissa.Push(DigitValue(*p));
    }
    if (digits + fractionDigits == 0) return std::nullopt;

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

    // Net exponent and direction.
    bool divide = exponentNegative;
    std::int64_t n = exponentNegative ? exponent + fractionDigits : exponent - fractionDigits;
    if (n < 0) {
        divide = true;
        n = -n;
    }

    Extended m = mantissa.Value();
    if (negative) m = m.Negated();
    m = Evaluate(m, n, divide);

    if (p != end) return std::nullopt;
    return m;
}

}  // namespace core
