/*
 * Checks the Space functions for Euler angles, look rotations, quaternion blends, angle arithmetic
 * and damped motion, partly against tables of worked results and partly against each other or a
 * closed formula. The helpers at the top compare rotations by the angle between them and angles
 * modulo 360, so different numbers for the same turn count as equal. Most tests walk a table and
 * name the current row with SCOPED_TRACE or a streamed message, so a failure shows which input
 * caused it. Degenerate input, such as zero vectors, zero quaternions and zero times, has its own
 * cases, which ask for finite results or a stated fallback.
 */
#include "core/Random.hpp"
#include "core/Space.hpp"

#include "support/ExpectNear.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace Kiln {
namespace {

// Serves both for components of unit vectors and, as the default of ExpectAngleNear, for degrees.
constexpr float Eps = 1e-4f;

bool IsFinite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool IsFinite(const Quat& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

// q and -q are the same rotation; compare by the angle between them.
void ExpectSameRotation(const Quat& actual, const Quat& expected, float degrees = 0.01f) {
    // A failed ASSERT leaves only this helper; the calling test goes on with its next statement.
    ASSERT_TRUE(IsFinite(actual));
    EXPECT_LT(Space::AngleBetween(actual, expected), degrees);
}

// Compares modulo 360: 330 against -30 has a difference of 0 and passes.
void ExpectAngleNear(float actual, float expected, float eps = Eps) {
    EXPECT_NEAR(Space::DeltaAngle(expected, actual), 0.0f, eps) << actual << " vs " << expected;
}

// The range is half open, so a component of exactly 360 fails; it has to read as 0.
void ExpectInDegreeRange(const Vec3& euler) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(euler[i], 0.0f) << "component " << i;
        EXPECT_LT(euler[i], 360.0f) << "component " << i;
    }
}

constexpr Vec3 Down{0, -1, 0};
constexpr Vec3 Left{-1, 0, 0};
constexpr Vec3 Back{0, 0, -1};

// The turning sense of each axis and the composition order roll, then pitch, then yaw.
struct TurnCase {
    // In degrees: x is pitch, y is yaw and z is roll.
    Vec3 euler;
    Vec3 input;
    Vec3 expected;
};

TEST(Space, EulerTurnsEachAxisTheDocumentedWay) {
    // Worked for {0, 90, 90} applied to right: roll lifts right to up, and yaw about the vertical
    // leaves up where it is. With yaw first, right would turn to back, which a roll about z cannot
    // move, so the row tells the two orders apart.
    const TurnCase cases[] = {
        {{0, 0, 0}, VecForward, VecForward},
        {{0, 90, 0}, VecForward, VecRight}, // yaw: forward toward right
        {{0, -90, 0}, VecForward, Left},
        {{0, 180, 0}, VecForward, Back},
        {{0, 90, 0}, VecRight, Back},
        {{90, 0, 0}, VecForward, Down}, // pitch: forward tips down
        {{-90, 0, 0}, VecForward, VecUp},
        {{90, 0, 0}, VecUp, VecForward},
        {{0, 0, 90}, VecRight, VecUp}, // roll: right lifts up
        {{0, 0, 90}, VecUp, Left},
        {{0, 0, -90}, VecRight, Down},
        // Order: roll first, then pitch, then yaw (other orders give other results here).
        {{0, 90, 90}, VecRight, VecUp},
        {{90, 90, 0}, VecUp, VecRight},
        {{90, 0, 90}, VecRight, VecForward},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler " << c.euler.x << ", " << c.euler.y << ", " << c.euler.z);
        KilnTests::ExpectNear(Space::FromEuler(c.euler) * c.input, c.expected, Eps);
    }
}

TEST(Space, AxisHelpersMatchTheRotatedBasis) {
    // A quarter roll keeps forward in place but sends right to up and up to left, so a helper that
    // returned the wrong axis, or an unrotated right or up, would fail.
    const Quat q = Space::FromEuler({0, 0, 90});
    KilnTests::ExpectNear(Space::Forward(q), VecForward, Eps);
    KilnTests::ExpectNear(Space::Right(q), VecUp, Eps);
    KilnTests::ExpectNear(Space::Up(q), Left, Eps);
}

TEST(Space, YawFacesSinCos) {
    // The list includes yaws outside 0 to 360, since FromEuler and AngleAxis must accept them as
    // they come.
    for (float yaw : {0.0f, 30.0f, 90.0f, 135.0f, 180.0f, 270.0f, -45.0f, 400.0f}) {
        SCOPED_TRACE(yaw);
        const float r = glm::radians(yaw);
        const Vec3 expected{std::sin(r), 0, std::cos(r)};
        KilnTests::ExpectNear(Space::Forward(Space::FromEuler({0, yaw, 0})), expected, Eps);
        KilnTests::ExpectNear(Space::Forward(Space::AngleAxis(yaw, VecUp)), expected, Eps);
        // ToEuler answers within 0 to 360, so -45 comes back as 315 and 400 as 40; the comparison
        // has to be modulo 360.
        ExpectAngleNear(Space::ToEuler(Space::LookRotation(expected)).y, yaw);
    }
}

TEST(Space, EulerRoundTripsModulo360) {
    // Pitch stays strictly between -90 and 90, where the angles can be compared one by one. Beyond
    // that the same rotation has another reading: {100, 0, 0} is also {80, 180, 180}. Yaw and roll
    // may be any size, as 720 + 15 shows.
    const Vec3 cases[] = {
        {0, 0, 0},       {10, 20, 30},       {-10, -20, -30},
        {45, 180, 90},   {89, 359, 1},       {-89, 1, 359},
        {89.9f, 45, 45}, {-89.9f, 200, 300}, {30, 720 + 15, -720 - 15},
        {0, 0, 180},     {0, 180, 0},        {60, 270, 180},
    };
    for (const auto& euler : cases) {
        SCOPED_TRACE(testing::Message() << euler.x << ", " << euler.y << ", " << euler.z);
        const Vec3 back = Space::ToEuler(Space::FromEuler(euler));
        ExpectInDegreeRange(back);
        const float eps = std::abs(euler.x) > 89 ? 0.05f : 2e-3f; // yaw and roll lose digits near the lock
        ExpectAngleNear(back.x, euler.x, eps);
        ExpectAngleNear(back.y, euler.y, eps);
        ExpectAngleNear(back.z, euler.z, eps);
    }
}

// At a pitch of 90 or -90, yaw and roll turn about the same vertical line, so only their
// combination can be read back. The expected reading has roll 0 and the whole turn in yaw: 30 - 20
// = 10 when looking down, 30 + 20 = 50 when looking up.
TEST(Space, GimbalLockPutsTheTurnIntoYaw) {
    struct Case {
        Vec3 euler;
        Vec3 expected;
    };
    const Case cases[] = {
        {{90, 30, 0}, {90, 30, 0}},
        {{-90, 30, 0}, {270, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}}, // looking down, roll turns the other way round the vertical
        {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.euler.x << ", " << c.euler.y << ", " << c.euler.z);
        const Quat q = Space::FromEuler(c.euler);
        const Vec3 back = Space::ToEuler(q);
        ASSERT_TRUE(IsFinite(back));
        ExpectInDegreeRange(back);
        ExpectAngleNear(back.x, c.expected.x, 1e-2f);
        ExpectAngleNear(back.y, c.expected.y, 1e-2f);
        ExpectAngleNear(back.z, c.expected.z, 1e-2f);
        // The angles may differ from those put in, but the rotation they describe may not.
        ExpectSameRotation(Space::FromEuler(back), q);
    }
}

TEST(Space, AnyRotationReadsBackInRangeAndRebuildsItself) {
    Random random(7);
    for (int i = 0; i < 2000; ++i) {
        // Four numbers from -1 to 1, brought to unit length, reach rotations about any axis, with
        // w of either sign.
        const Quat q = glm::normalize(Quat(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                                           random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)));
        const Vec3 euler = Space::ToEuler(q);
        ASSERT_TRUE(IsFinite(euler));
        ExpectInDegreeRange(euler);
        // There are no source angles to compare with here, so the test rebuilds the rotation from
        // the reading and compares that.
        ExpectSameRotation(Space::FromEuler(euler), q, 0.02f);
    }
}

// Simply adding 360 to -1e-5 gives exactly 360 in float, because neighbouring floats just below
// 360 are about 3e-5 apart. The reading must still be below 360.
TEST(Space, TinyNegativeAnglesReadBackBelow360) {
    const Vec3 euler = Space::ToEuler(Space::FromEuler({-1e-5f, -1e-5f, -1e-5f}));
    ExpectInDegreeRange(euler);
}

// The up vector is a hint: it need not have unit length or stand square to forward. The expected
// vectors are the rotated axes, which are both unit length and square.
struct LookCase {
    const char* name;
    Vec3 forward;
    Vec3 up;
    Vec3 expectedForward;
    Vec3 expectedUp;
};

TEST(Space, LookRotation) {
    const float h = std::sqrt(0.5f);
    // For the tilted row, forward becomes {0, h, h}. Taking the part along it out of up leaves {0,
    // 0.5, -0.5}, which at unit length is {0, h, -h}. When up is zero or parallel to forward no
    // such part is left, and the rows fix which up is chosen instead.
    const LookCase cases[] = {
        {"zero forward is identity", VecZero, VecUp, VecForward, VecUp},
        {"tiny forward is identity", {0, 1e-9f, 0}, VecUp, VecForward, VecUp},
        {"forward", VecForward, VecUp, VecForward, VecUp},
        {"length ignored", {0, 0, 5}, VecUp, VecForward, VecUp},
        {"right", VecRight, VecUp, VecRight, VecUp},
        {"back", Back, VecUp, Back, VecUp},
        {"up made square", {0, 0, 1}, {1, 1, 0}, VecForward, {h, h, 0}},
        {"tilted forward", {0, 1, 1}, VecUp, {0, h, h}, {0, h, -h}},
        {"straight up", VecUp, VecUp, VecUp, Back},
        {"straight down", Down, VecUp, Down, VecForward},
        {"parallel to a custom up", VecRight, VecRight, VecRight, VecUp},
        {"antiparallel to up", Left, VecRight, Left, VecUp},
        {"zero up", VecForward, VecZero, VecForward, VecUp},
        {"upside down", VecForward, Down, VecForward, Down},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Quat q = Space::LookRotation(c.forward, c.up);
        ASSERT_TRUE(IsFinite(q));
        EXPECT_NEAR(glm::length(q), 1.0f, Eps);
        KilnTests::ExpectNear(Space::Forward(q), c.expectedForward, Eps);
        KilnTests::ExpectNear(Space::Up(q), c.expectedUp, Eps);
    }
}

TEST(Space, LookRotationDefaultsUpToWorldUp) {
    ExpectSameRotation(Space::LookRotation(VecRight), Space::FromEuler({0, 90, 0}));
    // Straight up is parallel to the default up, and the fallback is then a plain pitch of -90
    // with no yaw or roll.
    ExpectSameRotation(Space::LookRotation(VecUp), Space::FromEuler({-90, 0, 0}));
}

// Rotations about one axis, given as yaw angles, so the expected blend is easy to state.
Quat Yaw(float degrees) {
    return Space::FromEuler({0, degrees, 0});
}

// One expected rotation serves both Nlerp and Slerp, so the rows use only values of t at which the
// two agree.
struct BlendCase {
    const char* name;
    Quat from;
    Quat to;
    float t;
    Quat expected;
};

TEST(Space, BlendsTakeTheShorterArc) {
    // The two blends meet at the ends and halfway, and at any t when both ends are equal. From 0
    // to 350 the short way is 10 degrees backwards, so halfway is -5, which is 355. A negated
    // quaternion is the same rotation and must not send the blend the long way round.
    const BlendCase cases[] = {
        {"start", Yaw(10), Yaw(70), 0, Yaw(10)},
        {"end", Yaw(10), Yaw(70), 1, Yaw(70)},
        {"middle", Yaw(10), Yaw(70), 0.5f, Yaw(40)},
        {"across zero", Yaw(0), Yaw(350), 0.5f, Yaw(355)},
        {"across zero the other way", Yaw(350), Yaw(20), 0.5f, Yaw(5)},
        {"negated target", Yaw(0), -Yaw(10), 0.5f, Yaw(5)},
        {"negated source", -Yaw(0), Yaw(10), 0.5f, Yaw(5)},
        {"identical", Yaw(33), Yaw(33), 0.7f, Yaw(33)},
        {"nearly identical", Yaw(33), Yaw(33.01f), 0.5f, Yaw(33.005f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectSameRotation(Space::Nlerp(c.from, c.to, c.t), c.expected);
        ExpectSameRotation(Space::Slerp(c.from, c.to, c.t), c.expected);
    }
}

TEST(Space, SlerpTurnsAtConstantSpeed) {
    const Quat from = Space::FromEuler({10, 20, 0});
    // Multiplying by a turn of 170 degrees puts the target exactly 170 from the start, whatever
    // the axis. That is below 180, so the short way is the way of this turn.
    const Quat to = Space::FromEuler({10, 20, 0}) * Space::AngleAxis(170, {1, 2, 3});
    for (float t : {0.1f, 0.25f, 0.5f, 0.8f}) {
        SCOPED_TRACE(t);
        const Quat q = Space::Slerp(from, to, t);
        // At t = 0.25 the blend must be 42.5 degrees from the start and 127.5 from the target.
        // Nlerp would not keep this even pace.
        EXPECT_NEAR(Space::AngleBetween(from, q), 170 * t, 1e-2f);
        EXPECT_NEAR(Space::AngleBetween(q, to), 170 * (1 - t), 1e-2f);
    }
}

TEST(Space, BlendsAreNotClamped) {
    // Nlerp runs along a straight line before it is normalised, so t = 2 falls a little short of
    // twice the angle: about 39.4 degrees here, where Slerp gives 40.
    const float extrapolated = Space::AngleBetween(Yaw(0), Space::Nlerp(Yaw(0), Yaw(20), 2));
    EXPECT_GT(extrapolated, 30);
    EXPECT_LT(extrapolated, 40);
    ExpectSameRotation(Space::Slerp(Yaw(0), Yaw(20), 2), Yaw(40));
    ExpectSameRotation(Space::Slerp(Yaw(0), Yaw(20), -1), Yaw(-20));
}

// When the blended quaternion is too short to give a direction, the result falls back to the
// target's rotation, and to identity if the target is zero as well.
TEST(Space, NearZeroBlendGivesTheTarget) {
    const Quat zero(0, 0, 0, 0);
    const Quat target = Space::FromEuler({10, 20, 30});
    for (float t : {0.0f, 0.5f}) {
        SCOPED_TRACE(t);
        // With t = 0.5 the blend is only 0.5 * 1e-3 * 1e-3 = 5e-7 long, and with t = 0 it is zero;
        // both count as too short.
        ExpectSameRotation(Space::Nlerp(zero, target * 1e-3f, t * 1e-3f), target);
        ExpectSameRotation(Space::Slerp(zero, target * 1e-3f, t * 1e-3f), target);
    }
    ExpectSameRotation(Space::Nlerp(target, zero, 1), QuatIdentity);
    ExpectSameRotation(Space::Slerp(zero, zero, 0.5f), QuatIdentity);
}

TEST(Space, QuaternionHelpersNeverGiveNaN) {
    // Holds the inputs that tempt a division by zero or an arccosine out of range: a zero
    // quaternion, opposite signs of one rotation, half turns, a length of 2, and 1e-20, whose
    // square is below the smallest normal float. Each is blended with each, itself included.
    const std::vector<Quat> quats = {
        QuatIdentity,  Quat(0, 0, 0, 0), Quat(0, 1, 0, 0),      -Quat(0, 1, 0, 0),           Yaw(180),
        Yaw(179.999f), Quat(2, 0, 0, 0), Quat(1e-20f, 0, 0, 0), Space::FromEuler({90, 0, 0})};
    // Pairing the list with itself gives zero, equal, opposite and, through {0, 1, 1e-7}, nearly
    // parallel directions for forward and up.
    const std::vector<Vec3> dirs = {VecZero,        VecUp,         Down,      VecForward,
                                    {1e-20f, 0, 0}, {0, 1, 1e-7f}, {3, -4, 5}};
    for (const auto& a : quats) {
        EXPECT_TRUE(IsFinite(Space::ToEuler(a)));
        for (const auto& b : quats) {
            for (float t : {-1.0f, 0.0f, 0.5f, 1.0f, 2.0f}) {
                EXPECT_TRUE(IsFinite(Space::Nlerp(a, b, t)));
                EXPECT_TRUE(IsFinite(Space::Slerp(a, b, t)));
            }
            EXPECT_TRUE(std::isfinite(Space::AngleBetween(a, b)));
        }
    }
    for (const auto& forward : dirs) {
        for (const auto& up : dirs) {
            EXPECT_TRUE(IsFinite(Space::LookRotation(forward, up)));
        }
        EXPECT_TRUE(IsFinite(Space::AngleAxis(30, forward)));
    }
}

TEST(Space, AngleAxisNormalisesTheAxisAndIgnoresAZeroOne) {
    ExpectSameRotation(Space::AngleAxis(90, {0, 7, 0}), Yaw(90));
    ExpectSameRotation(Space::AngleAxis(90, VecZero), QuatIdentity);
}

TEST(Space, AngleBetween) {
    struct Case {
        Quat a;
        Quat b;
        float expected;
    };
    // In the last row the cosine of half the angle differs from 1 by about 4e-9, which float
    // cannot hold, so an angle taken from an arccosine would read 0. The tolerance of 2e-3 is
    // small enough to catch that.
    const Case cases[] = {
        {QuatIdentity, QuatIdentity, 0},
        {QuatIdentity, Yaw(90), 90},
        {Yaw(10), Yaw(350), 20},
        {Yaw(40), -Yaw(40), 0},
        {QuatIdentity, Space::FromEuler({180, 0, 0}), 180},
        {Yaw(270), Yaw(0), 90},
        {QuatIdentity, Space::AngleAxis(0.01f, {1, 1, 0}), 0.01f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_NEAR(Space::AngleBetween(c.a, c.b), c.expected, 2e-3f);
        // The angle has no direction, so swapping the two must not change it.
        EXPECT_NEAR(Space::AngleBetween(c.b, c.a), c.expected, 2e-3f);
    }
}

TEST(Space, WrapDegrees) {
    const std::pair<float, float> cases[] = {{0, 0},     {90, 90},  {360, 0},    {720, 0},        {370, 10},
                                             {-90, 270}, {-360, 0}, {-370, 350}, {359.5f, 359.5f}};
    for (const auto& [in, out] : cases) {
        EXPECT_FLOAT_EQ(Space::WrapDegrees(in), out) << in;
    }
    // These are the inputs where a plain remainder plus 360 can round up to 360. Negative zero
    // passes the test for >= 0 with its sign still set, hence the separate sign check.
    for (float in : {-1e-6f, -1e-10f, -0.0f, -360.00003f}) {
        const float out = Space::WrapDegrees(in);
        EXPECT_GE(out, 0.0f) << in;
        EXPECT_LT(out, 360.0f) << in;
        EXPECT_FALSE(std::signbit(out)) << in;
    }
}

TEST(Space, DeltaAngleIsShortestSigned) {
    struct Case {
        float from, to, expected;
    };
    // The result lies above -180 and goes up to 180 inclusive, so a half turn is +180 from either
    // side, while 180.01 becomes -179.99. Whole turns drop out: 30 to 750 is 0.
    const Case cases[] = {
        {0, 90, 90},    {90, 0, -90},  {10, 350, -20}, {350, 10, 20},  {0, 180, 180},          {180, 0, 180},
        {0, -180, 180}, {0, 540, 180}, {30, 750, 0},   {-720, 45, 45}, {0, 180.01f, -179.99f},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Space::DeltaAngle(c.from, c.to), c.expected, 1e-3f) << c.from << " -> " << c.to;
    }
}

// The result is the start plus t times the shortest difference, and it is not brought back into 0
// to 360. From 10 to 350 the difference is -20, so t = 1 ends at -10. Nor is t clamped: 0 to 90 at
// t = 2 gives 180.
TEST(Space, LerpAngleGoesTheShortWayUnwrapped) {
    EXPECT_NEAR(Space::LerpAngle(350, 10, 0.5f), 360, 1e-3f);
    EXPECT_NEAR(Space::LerpAngle(10, 350, 0.5f), 0, 1e-3f);
    EXPECT_NEAR(Space::LerpAngle(10, 350, 1), -10, 1e-3f);
    EXPECT_NEAR(Space::LerpAngle(0, 90, 0.25f), 22.5f, 1e-3f);
    EXPECT_NEAR(Space::LerpAngle(0, 90, 2), 180, 1e-3f);
}

TEST(Space, MoveTowards) {
    struct Case {
        float current, target, maxDelta, expected;
    };
    // The step is limited by the distance left, so 0 to 10 by 20 stops at 10. It goes toward the
    // target on either side: -2 to -8 by 4 gives -6.
    const Case cases[] = {
        {0, 10, 3, 3}, {10, 0, 3, 7}, {0, 10, 20, 10}, {0, 10, 10, 10}, {5, 5, 1, 5}, {-2, -8, 4, -6},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(Space::MoveTowards(c.current, c.target, c.maxDelta), c.expected)
            << c.current << " -> " << c.target << " by " << c.maxDelta;
    }
}

// Runs a scalar smooth damp for `seconds` at 60 frames per second.
float DampFor(float seconds, float smoothTime, float& velocity) {
    float x = 10;
    // Rounding the frame count keeps a product just under a whole number from losing a frame. The
    // velocity is the caller's, and each step reads and updates it, so it must carry over from
    // frame to frame.
    for (int frame = 0; frame < static_cast<int>(std::lround(seconds * 60)); ++frame) {
        x = Space::SmoothDamp(x, 0, velocity, smoothTime, 1.0f / 60);
    }
    return x;
}

TEST(Space, SmoothDampFollowsACriticallyDampedSpring) {
    // With omega = 2 / smoothTime, a spring released from rest keeps (1 + omega t) e^(-omega t).
    for (float smoothTime : {0.3f, 1.0f}) {
        for (float multiple : {1.0f, 3.0f}) {
            SCOPED_TRACE(testing::Message() << smoothTime << " x " << multiple);
            float velocity = 0;
            // This is omega * t: (2 / smoothTime) * (smoothTime * multiple). For a multiple of 1
            // the expected position is 10 * 3 * e^-2, about 4.06; for 3 it is 10 * 7 * e^-6, about
            // 0.17.
            const float w = 2 * multiple;
            EXPECT_NEAR(DampFor(smoothTime * multiple, smoothTime, velocity), 10 * (1 + w) * std::exp(-w),
                        0.05f);
            EXPECT_LT(velocity, 0); // still moving toward the target
        }
    }
}

TEST(Space, SmoothDampFromRestNeverOvershoots) {
    float x = 10;
    float velocity = 0;
    // 600 frames of 1/30 second are 20 seconds, or 100 smooth times, ample for settling. The value
    // starts above the target 0, so any negative value is an overshoot, and the ASSERT stops at
    // the first one.
    for (int frame = 0; frame < 600; ++frame) {
        x = Space::SmoothDamp(x, 0, velocity, 0.2f, 1.0f / 30);
        ASSERT_GE(x, 0.0f) << "frame " << frame;
    }
    EXPECT_NEAR(x, 0, 1e-4f);
}

TEST(Space, SmoothDampEdgeTimes) {
    float velocity = 0;
    // A smooth time of 0 would make 2 / smoothTime infinite. The value must instead arrive at the
    // target within one frame, with a finite velocity.
    const float snapped = Space::SmoothDamp(10, 0, velocity, 0, 1.0f / 60);
    EXPECT_TRUE(std::isfinite(snapped));
    EXPECT_TRUE(std::isfinite(velocity));
    EXPECT_NEAR(snapped, 0, 1e-3f);

    velocity = 2;
    EXPECT_FLOAT_EQ(Space::SmoothDamp(10, 0, velocity, 0.5f, 0), 10); // no time, no motion
    EXPECT_FLOAT_EQ(velocity, 2);

    velocity = 0;
    // For a negative smooth time only a finite result is asked for, not a particular one.
    EXPECT_TRUE(std::isfinite(Space::SmoothDamp(10, 0, velocity, -1, 1)));
}

TEST(Space, SmoothDampVectorMatchesEachAxis) {
    Vec3 velocity{1, -2, 0.5f};
    // Copied before the vector call, which overwrites velocity; the scalar calls must start from
    // the same values.
    float vx = velocity.x, vy = velocity.y, vz = velocity.z;
    const Vec3 current{1, 2, 3};
    // On z the value is already at its target but has a velocity of 0.5, so that axis moves too.
    const Vec3 target{-4, 5, 3};
    const Vec3 result = Space::SmoothDamp(current, target, velocity, 0.4f, 0.1f);
    KilnTests::ExpectNear(result,
                          {Space::SmoothDamp(1, -4, vx, 0.4f, 0.1f), Space::SmoothDamp(2, 5, vy, 0.4f, 0.1f),
                           Space::SmoothDamp(3, 3, vz, 0.4f, 0.1f)},
                          1e-6f);
    KilnTests::ExpectNear(velocity, {vx, vy, vz}, 1e-6f);
}

} // namespace
} // namespace Kiln
