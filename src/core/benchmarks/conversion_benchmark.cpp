// The conversion, in one run, beside glibc's strtod and beside the literal
// algorithm on the x87 long double, on the same texts: each of a few telling
// texts over and over, and sets of 4,096 different texts of one shape, one
// call each, so that the branch predictor cannot learn one text's path.
// A table of the ratios closes the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/decimal_number.h"
#include "core/extended.h"
#include "core/truth_value.h"
#if HALF_ADDER_LONG_DOUBLE_IS_X87
#include "literal_conversion.h"
#endif

namespace {

using Texts = std::vector<std::string>;

Texts RepeatedTexts() {
    std::string longest = "1234567890123456789.";
    while (longest.size() < 255) longest += static_cast<char>('0' + longest.size() % 10);
    return {"0",       "1",      "-0.5",   "1e3",    "1e-2",   "true",
            "abc",     longest,  "1e-9862", "0e9862", "1.7976931348623158e308", "2.4703282292062327e-324"};
}

// Draws texts of one shape until there are 4,096 different ones, in the
// order drawn. Each shape has its own fixed seed, so every run sees the same.
class VariedTexts {
public:
    explicit VariedTexts(std::uint64_t seed) : random_(seed) {}

    template <typename Shape>
    Texts Draw(Shape shape) {
        Texts texts;
        std::set<std::string> seen;
        while (texts.size() < kCount) {
            std::string text = shape(*this);
            if (seen.insert(text).second) texts.push_back(std::move(text));
        }
        return texts;
    }

    std::uint64_t Below(std::uint64_t n) { return random_() % n; }
    char Digit() { return static_cast<char>('0' + Below(10)); }
    std::string Digits(std::uint64_t count) {
        std::string digits;
        for (; count != 0; --count) digits += Digit();
        return digits;
    }
    std::string Sign() {
        const std::uint64_t kind = Below(4);
        return kind == 0 ? "-" : kind == 1 ? "+" : "";
    }

    static constexpr std::size_t kCount = 4096;

private:
    std::mt19937_64 random_;
};

// 255 digits with a point somewhere: values from 10^-255 to 10^254.
Texts LongDigitTexts() {
    return VariedTexts(1).Draw([](VariedTexts& v) {
        std::string text = v.Digits(254);
        text.insert(v.Below(255), 1, '.');
        return text;
    });
}

// 255 bytes whose value lies in the decades of the double's ends, 10^308 and
// 10^-324 (staying below the overflow at 1.79e308): these need the whole evaluation.
Texts LongEdgeTexts() {
    return VariedTexts(2).Draw([](VariedTexts& v) {
        const bool high = v.Below(2) == 0;
        const std::string exponent = high ? "e308" : "e-324";
        std::string text = high ? std::string("1.") + static_cast<char>('0' + v.Below(7))
                                : std::string(1, static_cast<char>('1' + v.Below(9))) + ".";
        return text + v.Digits(255 - text.size() - exponent.size()) + exponent;
    });
}

Texts ShortIntegerTexts() {
    return VariedTexts(3).Draw([](VariedTexts& v) { return v.Sign() + v.Digits(1 + v.Below(10)); });
}

Texts ShortFractionTexts() {
    return VariedTexts(4).Draw(
        [](VariedTexts& v) { return v.Sign() + v.Digits(v.Below(8)) + "." + v.Digits(1 + v.Below(8)); });
}

// Up to 25 bytes with an exponent, from about 10^-330 to 10^300: the double
// is zero below 10^-324, and overflows would only measure the exception.
Texts ShortExponentTexts() {
    return VariedTexts(5).Draw([](VariedTexts& v) {
        std::string text = v.Sign() + v.Digits(1 + v.Below(8));
        if (v.Below(2) == 0) text += "." + v.Digits(1 + v.Below(8));
        const auto exponent = static_cast<std::int64_t>(v.Below(631)) - 330;
        return text + (v.Below(2) == 0 ? "e" : "E") + std::to_string(exponent);
    });
}

// The 48 letter cases of TRUE and FALSE and other words of letters.
Texts WordTexts() {
    Texts texts;
    for (const std::string word : {"true", "false"}) {
        for (unsigned mask = 0; mask < (1U << word.size()); ++mask) {
            std::string text = word;
            for (std::size_t i = 0; i < text.size(); ++i) {
                if ((mask >> i) & 1U) text[i] = static_cast<char>(text[i] - 'a' + 'A');
            }
            texts.push_back(text);
        }
    }
    Texts others = VariedTexts(6).Draw([](VariedTexts& v) {
        std::string text;
        for (std::uint64_t n = 1 + v.Below(8); n != 0; --n) {
            text += static_cast<char>((v.Below(2) == 0 ? 'a' : 'A') + v.Below(26));
        }
        return text;
    });
    for (std::string& other : others) {
        if (texts.size() == VariedTexts::kCount) break;
        if (std::find(texts.begin(), texts.end(), other) == texts.end()) texts.push_back(std::move(other));
    }
    std::shuffle(texts.begin(), texts.end(), std::mt19937_64(7));
    return texts;
}

// Zeros in every layout, with net exponents up to the last that does not overflow.
Texts ZeroTexts() {
    return VariedTexts(8).Draw([](VariedTexts& v) {
        std::string text = v.Sign() + std::string(v.Below(4), '0');
        text += v.Below(2) == 0 ? "." + std::string(1 + v.Below(6), '0') : "0";
        if (v.Below(2) == 0) text += (v.Below(2) == 0 ? "e-" : "e") + std::to_string(v.Below(9856));
        return text;
    });
}

// One call a loop turn, going round the texts in order.
template <typename Convert>
void Run(benchmark::State& state, const Texts& texts, Convert convert) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(convert(texts[i]));
        if (++i == texts.size()) i = 0;
    }
}

std::optional<bool> Model(const std::string& text) { return core::TryTextToTruthValue(text); }

// What the model did before numbers were settled by their order of
// magnitude: the whole evaluation, then the rounding to double.
std::optional<bool> ModelEvaluated(const std::string& text) {
    if (const std::optional<core::Extended> number = core::ParseDecimalNumber(text)) {
        return core::RoundToDouble(*number) != 0.0;
    }
    return core::TryTextToTruthValue(text);
}

bool ModelThrowing(const std::string& text) {
    try {
        return core::TextToTruthValue(text);
    } catch (const core::ConversionError& error) {
        benchmark::DoNotOptimize(error.what());
        return false;
    }
}

const char* Strtod(const std::string& text) {
    char* end = nullptr;
    benchmark::DoNotOptimize(std::strtod(text.c_str(), &end));
    return end;
}

#if HALF_ADDER_LONG_DOUBLE_IS_X87
// Called as a function, as the model and strtod are, so that no side gains
// from being inlined into the loop and hoisted out of it.
[[gnu::noinline]] std::optional<bool> Literal(const std::string& text) {
    try {
        return literal::TryTextToTruthValue(text);
    } catch (const literal::Overflow&) {
        return std::nullopt;
    }
}
#endif

// The machine is shared: the fastest of several repetitions is the figure
// least disturbed by others.
template <typename Convert>
void Register(const std::string& name, const Texts& texts, Convert convert) {
    benchmark::RegisterBenchmark(name.c_str(), [texts, convert](benchmark::State& state) { Run(state, texts, convert); })
        ->Repetitions(9)
        ->MinTime(0.1)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

// The console report, and at its end each case's fastest times side by side
// with the model's ratios to the literal algorithm and to strtod.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_None) {}

    void ReportRuns(const std::vector<Run>& reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run& run : reports) {
            if (run.aggregate_name != "min") continue;
            const std::string& name = run.run_name.function_name;
            const std::size_t slash = name.find('/');
            byCase_[name.substr(slash + 1)][name.substr(0, slash)] = run.GetAdjustedRealTime();
            if (std::find(order_.begin(), order_.end(), name.substr(slash + 1)) == order_.end()) {
                order_.push_back(name.substr(slash + 1));
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-34s %10s %10s %10s %10s %9s %9s\n", "fastest of 9, ns a call", "model", "evaluated",
                    "literal", "strtod", "/literal", "/strtod");
        for (const std::string& name : order_) {
            std::map<std::string, double>& t = byCase_[name];
            const auto show = [&](const char* side) {
                return t.count(side) != 0 ? std::to_string(t[side]).substr(0, 8) : std::string("-");
            };
            const auto ratio = [&](const char* side) {
                if (t.count(side) == 0 || t.count("model") == 0) return std::string("-");
                char buffer[16];
                std::snprintf(buffer, sizeof buffer, "%.2f", t["model"] / t[side]);
                return std::string(buffer);
            };
            std::printf("%-34s %10s %10s %10s %10s %9s %9s\n", name.c_str(), show("model").c_str(),
                        show("evaluated").c_str(), show("literal").c_str(), show("strtod").c_str(),
                        ratio("literal").c_str(), ratio("strtod").c_str());
        }
    }

private:
    std::vector<std::string> order_;
    std::map<std::string, std::map<std::string, double>> byCase_;
};

void RegisterCase(const std::string& name, const Texts& texts) {
    Register("model/" + name, texts, Model);
    Register("evaluated/" + name, texts, ModelEvaluated);
#if HALF_ADDER_LONG_DOUBLE_IS_X87
    Register("literal/" + name, texts, Literal);
#endif
    Register("strtod/" + name, texts, Strtod);
}

}  // namespace

int main(int argc, char** argv) {
    for (const std::string& text : RepeatedTexts()) {
        RegisterCase(text.size() > 30 ? std::to_string(text.size()) + "-byte number" : text, {text});
    }
    RegisterCase("varied 255 digits", LongDigitTexts());
    RegisterCase("varied 255 bytes near 1e308, 1e-324", LongEdgeTexts());
    RegisterCase("varied integers", ShortIntegerTexts());
    RegisterCase("varied fractions", ShortFractionTexts());
    RegisterCase("varied exponents", ShortExponentTexts());
    RegisterCase("varied words", WordTexts());
    RegisterCase("varied zeros", ZeroTexts());
    Register("model-throwing/abc", {"abc"}, ModelThrowing);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
