// The half adder: two input texts in, the four gate outputs out.
#pragma once

#include <string_view>

namespace core {

// The four output texts of a successful calculation, each "True" or "False",
// in the order they are made and shown.
struct THalfAdderOutputs {
    std::string_view CarryText;     // P, the first AND gate
    std::string_view NotCarryText;  // NOT P
    std::string_view OrText;        // A OR B
    std::string_view SumText;       // S, the second AND gate
};

// The circuit state, kept from one calculation to the next for the whole run.
struct TCircuitState {
    bool A = false;  // first operand
    bool B = false;  // second operand
    bool P = false;  // carry: A AND B
    bool S = false;  // sum: A XOR B
};

// Converts the first text into A, then the second into B, and works out P
// and S. A conversion error leaves at once: after a rejected first text the
// state is unchanged; after a rejected second one only A has its new value.
THalfAdderOutputs CalculateHalfAdder(std::string_view first, std::string_view second);

// A read-only view of the circuit state; only CalculateHalfAdder writes it.
const TCircuitState& CircuitState();

}  // namespace core
