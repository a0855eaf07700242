/*
 * Checks the planner from gate arithmetic up to the choice of a lane. Gates seen by the bot are
 * grouped into rows along z, a row and the bot's sight give the options, and Pick takes one of
 * them according to the kind of bot and the runner's x. All input is built by hand, so no level is
 * loaded.
 */
#include "Varnholt/Tools/LanePlanner.hpp"

#include <gtest/gtest.h>

namespace Varnholt::Tools {
namespace {

using Varnholt::Definitions::MultiplierType;

struct Arithmetic {
    MultiplierType type;
    int value;
    int teeth;
    int after;
};

TEST(LanePlanner, ReckonsGatesAsTheGameDoes) {
    // The edges of the arithmetic: 10 - 30 stops at 1, 7 / 2 drops the remainder, dividing by 0
    // leaves the teeth as they were, and 100000 * 100000 stops at the largest int.
    const Arithmetic cases[] = {
        {MultiplierType::Sum, 5, 10, 15},
        {MultiplierType::Substract, 4, 10, 6},
        {MultiplierType::Substract, 30, 10, 1},
        {MultiplierType::Multiply, 3, 7, 21},
        {MultiplierType::Divide, 2, 7, 3},
        {MultiplierType::Divide, 0, 7, 7},
        {MultiplierType::Multiply, 100000, 100000, 2147483647},
    };
    for (const Arithmetic& c : cases) {
        EXPECT_EQ(LanePlanner::TeethAfter(c.type, c.value, c.teeth), c.after)
            << static_cast<int>(c.type) << " " << c.value << " of " << c.teeth;
    }
}

// Centre and width become edges: x = 1.5 with the default width spans 0.1 to 2.9, and the gate is
// 0.5 deep along z.
BotSight::Gate GateAt(float x, float z, MultiplierType type, int value, float width = 2.8f) {
    return {type, value, x - width / 2, x + width / 2, z - 0.25f, z + 0.25f};
}

BotSight Sight(int teeth, float x = 0) {
    BotSight sight;
    sight.hasRunner = sight.steerable = true;
    sight.runnerX = x;
    sight.runnerHalfWidth = 0.5f;
    sight.runnerMinZ = -0.5f;
    sight.runnerMaxZ = 0.5f;
    sight.corridor = 3;
    sight.teeth = teeth;
    return sight;
}

TEST(LanePlanner, GatesSideBySideMakeOneRowNearestFirst) {
    // The gates at z = 10 and 10.1 span 9.75 to 10.25 and 9.85 to 10.35; they overlap and share a
    // row.
    const auto rows = LanePlanner::Rows({GateAt(1.5f, 30, MultiplierType::Sum, 1),
                                         GateAt(-1.5f, 10, MultiplierType::Sum, 2),
                                         GateAt(1.5f, 10.1f, MultiplierType::Sum, 3)});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].gates.size(), 2u);
    EXPECT_EQ(rows[1].gates.size(), 1u);
    EXPECT_FLOAT_EQ(rows[1].minZ, 29.75f);
    EXPECT_EQ(LanePlanner::NextRow(rows, 0.5f), &rows[0]);
    // At z = 10 the runner is already inside the first row, so the next one is the row at 30. The
    // returned pointers point into rows, which must outlive them.
    EXPECT_EQ(LanePlanner::NextRow(rows, 10.0f), &rows[1]);
    EXPECT_EQ(LanePlanner::RowAround(rows, 9.5f, 10.5f), &rows[0]);
    EXPECT_EQ(LanePlanner::RowAround(rows, 20, 21), nullptr);
}

TEST(LanePlanner, CarefulTakesTheMostTeethCarelessTheFewest) {
    const BotSight sight = Sight(10);
    const LanePlanner::Row row{
        9.75f,
        10.25f,
        {GateAt(-1.5f, 10, MultiplierType::Multiply, 2), GateAt(1.5f, 10, MultiplierType::Divide, 2)}};
    // The gap between the gates runs from -0.1 to 0.1, too narrow for a runner 1 wide.
    const auto options = LanePlanner::Options(row, sight);
    ASSERT_EQ(options.size(), 2u) << "two gates fill the corridor: no way beside them";
    EXPECT_FLOAT_EQ(LanePlanner::Pick(options, BotKind::Careful, 0)->x, -1.5f);
    EXPECT_EQ(LanePlanner::Pick(options, BotKind::Careful, 0)->teeth, 20);
    EXPECT_FLOAT_EQ(LanePlanner::Pick(options, BotKind::Careless, 0)->x, 1.5f);
    EXPECT_FALSE(LanePlanner::Pick(options, BotKind::Idle, 0));
    EXPECT_FALSE(LanePlanner::Pick({}, BotKind::Careful, 0));
}

TEST(LanePlanner, ALoneGateLeavesAWayBesideIt) {
    const BotSight sight = Sight(10, 0.2f);
    const LanePlanner::Row bad{9.75f, 10.25f, {GateAt(0, 10, MultiplierType::Substract, 4, 2)}};
    const auto options = LanePlanner::Options(bad, sight);
    ASSERT_EQ(options.size(), 2u);
    const auto careful = LanePlanner::Pick(options, BotKind::Careful, sight.runnerX);
    EXPECT_EQ(careful->teeth, 10);
    EXPECT_NEAR(careful->x, 1.0f + 0.5f + LanePlanner::PassMargin, 1e-5f)
        << "the free side nearest the runner";
    EXPECT_EQ(LanePlanner::Pick(options, BotKind::Careless, sight.runnerX)->teeth, 6);
}

TEST(LanePlanner, TiesGoToTheNearestLane) {
    const LanePlanner::Row row{
        9.75f,
        10.25f,
        {GateAt(-1.5f, 10, MultiplierType::Sum, 2), GateAt(1.5f, 10, MultiplierType::Multiply, 2)}};
    // Starting from 2 teeth, 2 + 2 and 2 * 2 both give 4, so only the distance from the x given to
    // Pick decides.
    const auto options = LanePlanner::Options(row, Sight(2, 2));
    EXPECT_FLOAT_EQ(LanePlanner::Pick(options, BotKind::Careful, 2)->x, 1.5f);
    EXPECT_FLOAT_EQ(LanePlanner::Pick(options, BotKind::Careful, -2)->x, -1.5f);
}

} // namespace
} // namespace Varnholt::Tools
