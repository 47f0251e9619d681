// The conversion's time per text on varied 255-character numbers, with the
// standard library's clock only, so that the same program runs natively and
// in WebAssembly (under node) and the two can be set side by side
// (scripts/measure_web.py). Two shapes of 4,096 different texts each, drawn
// from fixed seeds: 255 digits with the point somewhere among them, which
// the digits settle, and numbers at the edge of rounding to zero, which
// need the whole evaluation. Prints one line per shape: its name, the best
// of 100 rounds and the first round, in nanoseconds per text. (In
// WebAssembly the first rounds run in the engine's baseline code, until the
// hot functions are compiled again optimised.)
//
// Each text is one call of the conversion, as the program makes it. The
// call goes through a pointer the optimisers cannot see through: else the
// WebAssembly linker's optimiser inlines the conversion, called from one
// place only, into the timing loop, and the engine, which replaces the code
// of a function only for its later calls, would run the loop, entered once,
// in its baseline code throughout. Natively the call is the same.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/truth_value.h"

namespace {

constexpr std::size_t kLength = 255;
constexpr int kTexts = 4096;
constexpr int kRounds = 100;

char Digit(std::mt19937_64& random) { return static_cast<char>('0' + random() % 10); }

std::vector<std::string> Digits(std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::vector<std::string> texts;
    while (texts.size() < kTexts) {
        std::string text;
        text += static_cast<char>('1' + random() % 9);
        while (text.size() < kLength) text += Digit(random);
        text[1 + random() % (kLength - 2)] = '.';
        texts.push_back(text);
    }
    return texts;
}

std::vector<std::string> NearZero(std::uint64_t seed) {
    // Half the least denormal, then digits that decide the rounding.
    std::mt19937_64 random(seed);
    std::vector<std::string> texts;
    const std::string head = "2.4703282292062327";
    const std::string tail = "e-324";
    while (texts.size() < kTexts) {
        std::string text = head;
        while (text.size() + tail.size() < kLength) text += Digit(random);
        texts.push_back(text + tail);
    }
    return texts;
}

struct Timing {
    double best = 1e300;
    double first = 0;
};

// The conversion, read from memory at each call.
bool (*volatile convert)(std::string_view) = core::TextToTruthValue;

Timing NanosecondsPerText(const std::vector<std::string>& texts) {
    Timing timing;
    int trues = 0;
    for (int round = 0; round < kRounds; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& text : texts) trues += convert(text) ? 1 : 0;
        const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
        const double perText = spent.count() / static_cast<double>(texts.size());
        if (round == 0) timing.first = perText;
        timing.best = std::min(timing.best, perText);
    }
    if (trues < 0) std::puts("");  // the results are used
    return timing;
}

void Print(const char* shape, const Timing& timing) { std::printf("%s %.1f %.1f\n", shape, timing.best, timing.first); }

}  // namespace

int main() {
    Print("digits", NanosecondsPerText(Digits(1)));
    Print("near-zero", NanosecondsPerText(NearZero(2)));
    return 0;
}
