// The game's vibration: which pattern each moment gives, nothing when the player turned vibration off
// (read at each moment), and the motor looked up at each buzz.
#include "Varnholt/Haptics/GameHaptics.hpp"

#include "runtime/Engine.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace {

using Varnholt::Definitions::MultiplierType;
using Varnholt::Haptics::GameHaptics;
using Pattern = std::vector<int>;

// Stands in for the device's motor and writes down what it is asked to play. It keeps a reference
// to the test's vector, which must therefore exist for as long as buzzes can come.
struct RecordingMotor final : Kiln::Haptics {
    explicit RecordingMotor(std::vector<Pattern>& into) : patterns(into) {}
    void Vibrate(std::span<const int> pattern) override {
        // The span is just a view of the caller's numbers, so they are copied.
        patterns.emplace_back(pattern.begin(), pattern.end());
    }
    std::vector<Pattern>& patterns;
};

// Turns a pattern constant into a vector, since two spans cannot be compared with ==.
Pattern Of(std::span<const int> pattern) {
    return {pattern.begin(), pattern.end()};
}

class Vibration : public ::testing::Test {
protected:
    // The body runs after all members are built, so felt already exists when the motor takes a
    // reference to it, although it is declared after the engine.
    Vibration() { engine.SetHaptics(std::make_unique<RecordingMotor>(felt)); }

    Kiln::Engine engine;
    std::vector<Pattern> felt;
    GameHaptics haptics{engine.World()};
};

struct MomentCase {
    const char* name;
    std::function<void(GameHaptics&)> moment;
    Pattern expected; // empty: nothing felt
};

class VibrationMoment : public Vibration, public ::testing::WithParamInterface<MomentCase> {};

TEST_P(VibrationMoment, GivesItsPatternOrNothing) {
    GetParam().moment(haptics);
    // An empty expectation becomes an empty list of buzzes, not a list holding one empty pattern.
    // Any other expectation means exactly one buzz, so a moment that buzzes twice fails.
    const std::vector<Pattern> expected =
        GetParam().expected.empty() ? std::vector<Pattern>{} : std::vector<Pattern>{GetParam().expected};
    EXPECT_EQ(felt, expected);
}

// The gate cases give the tooth count before and after: 5 to 10 feels good, 5 to 2 feels bad, and
// 5 to 5 gives nothing. A refused gate and a coin are silent as well.
INSTANTIATE_TEST_SUITE_P(
    Table, VibrationMoment,
    ::testing::Values(
        MomentCase{"GateMore", [](GameHaptics& h) { h.OnGate(MultiplierType::Multiply, 2, 5, 10); },
                   Of(GameHaptics::GoodGate)},
        MomentCase{"GateFewer", [](GameHaptics& h) { h.OnGate(MultiplierType::Substract, 3, 5, 2); },
                   Of(GameHaptics::BadGate)},
        MomentCase{"GateSame", [](GameHaptics& h) { h.OnGate(MultiplierType::Divide, 1, 5, 5); }, {}},
        MomentCase{"GateRefused", [](GameHaptics& h) { h.OnGateRefused(MultiplierType::Sum, 5); }, {}},
        MomentCase{"LevelComplete", [](GameHaptics& h) { h.OnLevelComplete(1, 1, 30); },
                   Of(GameHaptics::LevelComplete)},
        MomentCase{"LevelFail", [](GameHaptics& h) { h.OnLevelFail(1, 1); }, Of(GameHaptics::LevelFail)},
        MomentCase{"Coin", [](GameHaptics& h) { h.OnCoin(3); }, {}}),
    [](const auto& c) { return std::string(c.param.name); });

// A pattern alternates buzz and pause, starting with a buzz. For {30, 50, 40} the sum is 30 + 40 =
// 70.
int Total(std::span<const int> pattern) {
    int sum = 0;
    for (std::size_t i = 0; i < pattern.size(); i += 2) { // the buzzes, not the pauses between
        sum += pattern[i];
    }
    return sum;
}

// A failure must outlast both the bad gate and the completed level, while the completed level is
// not ranked against the gates. The limits in the loop hold for the pauses as well as for the
// buzzes.
TEST(VibrationPatterns, AGoodGateIsTheBriefestAndAFailureTheLongest) {
    EXPECT_LT(Total(GameHaptics::GoodGate), Total(GameHaptics::BadGate));
    EXPECT_LT(Total(GameHaptics::BadGate), Total(GameHaptics::LevelFail));
    EXPECT_LT(Total(GameHaptics::LevelComplete), Total(GameHaptics::LevelFail));
    for (std::span<const int> p :
         {std::span<const int>(GameHaptics::GoodGate), std::span<const int>(GameHaptics::BadGate),
          std::span<const int>(GameHaptics::LevelComplete), std::span<const int>(GameHaptics::LevelFail)}) {
        EXPECT_EQ(p.size() % 2, 1u); // ends on a buzz
        for (int ms : p) {
            EXPECT_GT(ms, 0);
            EXPECT_LE(ms, 400);
        }
    }
}

TEST_F(Vibration, TheVibrationKeyIsReadAtEachMoment) {
    engine.Store().SetInt("vibration", 0);
    haptics.OnLevelFail(1, 1);
    // With vibration on, this gate from 1 to 6 teeth would be felt, so the empty list covers both
    // a level moment and a gate.
    haptics.OnGate(MultiplierType::Sum, 5, 1, 6);
    EXPECT_TRUE(felt.empty());
    // The same haptics object is used again, so a setting remembered from its construction or
    // first use would fail here. The other tests never set the key and still feel buzzes, so a
    // missing key counts as on.
    engine.Store().SetInt("vibration", 1);
    haptics.OnLevelFail(1, 1);
    EXPECT_EQ(felt, std::vector<Pattern>{Of(GameHaptics::LevelFail)});
}

TEST_F(Vibration, TheMotorIsLookedUpAtEachBuzz) {
    std::vector<Pattern> second;
    // The haptics object was built while the first motor was in place. If it had kept that motor,
    // the buzz would not arrive in the second list.
    engine.SetHaptics(std::make_unique<RecordingMotor>(second)); // a backend replaces it after start-up
    haptics.OnLevelComplete(2, 1, 10);
    EXPECT_TRUE(felt.empty());
    EXPECT_EQ(second, std::vector<Pattern>{Of(GameHaptics::LevelComplete)});
}

} // namespace
