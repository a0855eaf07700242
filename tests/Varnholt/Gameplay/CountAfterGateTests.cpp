/*
 * Checks the arithmetic of CountAfterGate through one parameterised test fed by two tables,
 * ordinary results and results at the int limits. A separate test covers a type the function does
 * not know, which must throw instead of returning a count. The function is called directly with
 * plain values, so no world or stack is set up.
 */
#include "Varnholt/Gameplay/CountAfterGate.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using Varnholt::Definitions::MultiplierType;
using Varnholt::Gameplay::CountAfterGate;

namespace {

constexpr int IntMax = std::numeric_limits<int>::max();
// Has no positive counterpart in int, so subtracting it or dividing it by -1 overflows unless
// handled apart.
constexpr int IntMin = std::numeric_limits<int>::min();

// Rows are filled by position, and value and count are both int: swapping them still compiles, and
// a Sum row would even pass.
struct GateCase {
    MultiplierType type;
    int value;
    int count;
    int expected;
};

class CountAfterGateTable : public ::testing::TestWithParam<GateCase> {};

TEST_P(CountAfterGateTable, GivesTheCountTheStackIsAskedFor) {
    const GateCase& c = GetParam();
    EXPECT_EQ(CountAfterGate(c.type, c.value, c.count), c.expected);
}

// The floor of 1 belongs to Substract alone and also lifts a count of 0, while Divide may reach 0
// (1 / 2). Dividing by 0 leaves the count at 5.
INSTANTIATE_TEST_SUITE_P(
    Arithmetic, CountAfterGateTable,
    ::testing::Values(
        GateCase{MultiplierType::Sum, 3, 4, 7}, GateCase{MultiplierType::Sum, -2, 5, 3},
        GateCase{MultiplierType::Sum, -9, 4, -5}, // below zero: every tooth goes
        GateCase{MultiplierType::Substract, 2, 5, 3},
        GateCase{MultiplierType::Substract, 10, 4, 1}, // never takes the last tooth
        GateCase{MultiplierType::Substract, 10, 1, 1}, GateCase{MultiplierType::Substract, 1, 0, 1},
        GateCase{MultiplierType::Substract, -3, 4, 7}, GateCase{MultiplierType::Multiply, 3, 4, 12},
        GateCase{MultiplierType::Multiply, 0, 4, 0}, GateCase{MultiplierType::Multiply, -1, 4, -4},
        GateCase{MultiplierType::Divide, 2, 7, 3}, GateCase{MultiplierType::Divide, 2, 1, 0},
        GateCase{MultiplierType::Divide, -2, 7, -3}, // truncates toward zero
        GateCase{MultiplierType::Divide, 0, 5, 5}));

// Results outside the int range saturate instead of wrapping (or being undefined).
INSTANTIATE_TEST_SUITE_P(Saturation, CountAfterGateTable,
                         ::testing::Values(GateCase{MultiplierType::Multiply, IntMax, 610, IntMax},
                                           GateCase{MultiplierType::Multiply, IntMin, 4, IntMin},
                                           GateCase{MultiplierType::Multiply, IntMin + 1, 4, IntMin},
                                           GateCase{MultiplierType::Sum, IntMax, 610, IntMax},
                                           GateCase{MultiplierType::Sum, IntMin, -1, IntMin},
                                           GateCase{MultiplierType::Substract, IntMin, 610, IntMax},
                                           GateCase{MultiplierType::Divide, -1, IntMin, IntMax}));

TEST(CountAfterGateError, AnUnknownTypeNamesTheParameterAndTheValue) {
    try {
        CountAfterGate(static_cast<MultiplierType>(7), 2, 4);
        // Reached only when the call returns normally.
        FAIL() << "expected std::out_of_range";
    } catch (const std::out_of_range& error) {
        // Compares the whole text, so any rewording of the message breaks this test.
        EXPECT_STREQ(error.what(), "multiplierType: 7");
    }
}

} // namespace
