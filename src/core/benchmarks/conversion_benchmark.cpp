// The conversion, in one run, beside glibc's strtod and beside the literal
// algorithm on the x87 long double, on the same texts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/truth_value.h"
#if HALF_ADDER_LONG_DOUBLE_IS_X87
#include "literal_conversion.h"
#endif

namespace {

std::vector<std::string> Texts() {
    std::string longest = "1234567890123456789.";
    while (longest.size() < 255) longest += static_cast<char>('0' + longest.size() % 10);
    return {"0",       "1",      "-0.5",   "1e3",    "1e-2",   "true",
            "abc",     longest,  "1e-9862", "0e9862", "1.7976931348623158e308", "2.4703282292062327e-324"};
}

void Model(benchmark::State& state, const std::string& text) {
    for (auto _ : state) benchmark::DoNotOptimize(core::TryTextToTruthValue(text));
}

void ModelThrowing(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(core::TextToTruthValue(text));
        } catch (const core::ConversionError& error) {
            benchmark::DoNotOptimize(error.what());
        }
    }
}

void Strtod(benchmark::State& state, const std::string& text) {
    for (auto _ : state) {
        char* end = nullptr;
        benchmark::DoNotOptimize(std::strtod(text.c_str(), &end));
        benchmark::DoNotOptimize(end);
    }
}

#if HALF_ADDER_LONG_DOUBLE_IS_X87
// Called as a function, as the model and strtod are, so that no side gains
// from being inlined into the loop and hoisted out of it.
[[gnu::noinline]] std::optional<bool> LiteralConversion(std::string_view text) {
    try {
        return literal::TryTextToTruthValue(text);
    } catch (const literal::Overflow&) {
        return std::nullopt;
    }
}

void Literal(benchmark::State& state, const std::string& text) {
    for (auto _ : state) benchmark::DoNotOptimize(LiteralConversion(text));
}
#endif

// The machine is shared: the fastest of several repetitions is the figure
// least disturbed by others.
void Register(const std::string& name, void (*run)(benchmark::State&, const std::string&), const std::string& text) {
    benchmark::RegisterBenchmark(name.c_str(), run, text)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

}  // namespace

int main(int argc, char** argv) {
    for (const std::string& text : Texts()) {
        const std::string name = text.size() > 30 ? std::to_string(text.size()) + "-byte number" : text;
        Register("model/" + name, Model, text);
        Register("strtod/" + name, Strtod, text);
#if HALF_ADDER_LONG_DOUBLE_IS_X87
        Register("literal/" + name, Literal, text);
#endif
    }
    Register("model-throwing/abc", ModelThrowing, "abc");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
