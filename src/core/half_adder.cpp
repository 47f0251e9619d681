/*
 * Reads two texts as truth values, keeps them with the derived gates in one shared object, and
 * hands the gate outputs back as texts.
 */
#include "core/half_adder.h"

#include "core/truth_value.h"

namespace core {

namespace {

TCircuitState state;

}  // namespace

THalfAdderOutputs CalculateHalfAdder(std::string_view first, std::string_view second) {
    state.A = TextToTruthValue(first);
    state.B = TextToTruthValue(second);
    state.P = state.A && state.B;
    // Inequality of two bools is exclusive or.
    state.S = state.A != state.B;
    return {TruthValueToText(state.P), TruthValueToText(!state.P), TruthValueToText(state.A || state.B),
            TruthValueToText(state.S)};
}

const TCircuitState& CircuitState() { return state; }

}  // namespace core
