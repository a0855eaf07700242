// The gate arithmetic: the tooth count a gate asks for, given the count before it. One rule, used by
// the stack when a gate is passed and by anything that predicts what a gate will do (lane planning,
// content checks).
//
// The arithmetic is worked in 64 bits and saturated to the int range, so no operand overflows. The
// result is what the stack is asked to grow or shrink to: it may be negative (every tooth goes) or far
// above the stack's capacity (the stack fills up); the caller that wants the teeth left over clamps it.
#pragma once

#include "Varnholt/Definitions/MultiplierType.hpp"

namespace Varnholt::Gameplay {

// Sum: count + value; Substract: count - value but never below 1; Multiply: count x value; Divide:
// count / value truncated toward zero, or count when value is 0. Throws std::out_of_range naming
// "multiplierType" for a type outside the enumeration.
int CountAfterGate(Definitions::MultiplierType multiplierType, int value, int count);

} // namespace Varnholt::Gameplay
