/*
 * Samples rotation shakes at small fixed steps and checks their size, direction, rhythm and
 * repeatability. Most tests go through one helper that starts a shake on the root and returns its
 * offsets from the start rotation; small functions then reduce these to an axis, an angle or a
 * largest angle. Bounds are used instead of exact poses, because the swings are partly random.
 */
#include "TweenFixture.hpp"

#include <vector>

namespace {

using Kiln::Quat;
using Kiln::Vec3;

// The root starts turned, so that "back at the start" is not just "back at identity".
class ShakeRotation : public TweenTesting::TweenFixture {
protected:
    // Reading the member here is fine although it is declared last: member initialisers run before
    // the constructor body.
    ShakeRotation() { root.Transform().SetLocalEulerAngles(start); }

    // Angles (degrees) away from the start rotation after each of 100 updates over a 1 s shake.
    std::vector<Quat> Shake(const Vec3& strength, int vibrato, float randomness, bool fadeOut) {
        tweens.ShakeRotation(root, 1, strength, vibrato, randomness, fadeOut);
        std::vector<Quat> offsets;
        for (int i = 0; i < 100; ++i) {
            Step(0.01f);
            // Multiplying by the inverse on the left leaves the offset in the start's own local
            // frame, so a shake about local z shows up as a pure z axis despite the turned start.
            offsets.push_back(glm::inverse(Kiln::Space::FromEuler(start)) * root.Transform().LocalRotation());
        }
        return offsets;
    }
    // The unit turning axis of a rotation away from the identity (w >= 0 for these small offsets).
    static Vec3 Axis(const Quat& offset) { return glm::normalize(Vec3(offset.x, offset.y, offset.z)); }
    static float Angle(const Quat& offset) { return Kiln::Space::AngleBetween(Kiln::QuatIdentity, offset); }
    // The range is half-open, and sample i is taken after i + 1 steps: 80 to 100 covers 0.81 s to
    // 1.00 s.
    static float MaxAngle(const std::vector<Quat>& offsets, std::size_t from, std::size_t to) {
        float largest = 0;
        for (std::size_t i = from; i < to; ++i) {
            largest = std::max(largest, Angle(offsets[i]));
        }
        return largest;
    }

    const Vec3 start{10, 20, 30};
};

TEST_F(ShakeRotation, ShakesWithinTheStrengthAndEndsBackAtTheStart) {
    bool completed = false;
    tweens.ShakeRotation(root, 1, 20.0f, 10, 90, true,
                         Kiln::TweenOptions().OnComplete([&] { completed = true; }));
    float largest = 0;
    for (int i = 0; i < 98; ++i) {
        Step(0.01f);
        largest = std::max(largest, Kiln::Space::AngleBetween(Kiln::Space::FromEuler(start),
                                                              root.Transform().LocalRotation()));
    }
    EXPECT_GT(largest, 8.0f);
    // A vector with 20 on all three axes has length 34.64, which bounds the combined turn; the 0.1
    // allows for rounding.
    EXPECT_LT(largest, 20.0f * std::sqrt(3.0f) + 0.1f);
    // Goes to about 1.01 s, so rounding in the 98 small steps cannot leave the shake just short of
    // its end.
    Step(0.03f);
    EXPECT_TRUE(completed);
    EXPECT_LT(Kiln::Space::AngleBetween(Kiln::Space::FromEuler(start), root.Transform().LocalRotation()),
              1e-3f);
}

TEST_F(ShakeRotation, FadeOutShrinksTheSwingsTowardTheEnd) {
    const std::vector<Quat> faded = Shake(Vec3(20), 10, 90, true);
    EXPECT_LT(MaxAngle(faded, 80, 100), 0.5f * MaxAngle(faded, 0, 30));
    const std::vector<Quat> steady = Shake(Vec3(20), 10, 90, false);
    EXPECT_GT(MaxAngle(steady, 70, 90), 0.6f * MaxAngle(steady, 0, 30));
}

TEST_F(ShakeRotation, StrengthOnOneAxisTurnsAboutThatAxisOnly) {
    for (const Quat& offset : Shake({0, 0, 15}, 10, 90, true)) {
        // Near zero the axis is mostly rounding noise, and normalising a zero vector gives NaN, so
        // only clear swings are judged.
        if (Angle(offset) > 0.5f) {
            const Vec3 axis = Axis(offset);
            EXPECT_NEAR(std::abs(axis.z), 1, 1e-4f); // roll: about the local forward axis
        }
    }
}

// With no randomness the shake swings back and forth along one line; vibrato sets the swings per second.
TEST_F(ShakeRotation, NoRandomnessSwingsAlongOneLineAtTheVibrato) {
    for (int vibrato : {10, 20}) {
        SCOPED_TRACE(vibrato);
        const std::vector<Quat> offsets = Shake(Vec3(2), vibrato, 0, false);
        const Vec3 line = Axis(offsets[2]);
        int crossings = 0;
        float previous = 0;
        for (const Quat& offset : offsets) {
            // Skipping also leaves the previous value alone, so a crossing that passes through a
            // skipped sample is still counted.
            if (Angle(offset) < 0.05f) {
                continue;
            }
            // The dot product is close to 1 or -1, which gives the angle a sign: positive on the
            // reference side, negative on the opposite one.
            const float along = glm::dot(Axis(offset), line) * glm::angle(offset);
            EXPECT_NEAR(std::abs(glm::dot(Axis(offset), line)), 1, 1e-3f);
            if (previous != 0 && (along > 0) != (previous > 0)) {
                ++crossings;
            }
            previous = along;
        }
        // At vibrato 10 there are ten 0.1 s segments and nine inner boundaries; nine alternating
        // swings change sides eight times.
        EXPECT_EQ(crossings, vibrato - 2); // swings at every inner segment boundary, each the other way
    }
}

TEST_F(ShakeRotation, RandomnessTurnsTheSwingsAwayFromOneLine) {
    const std::vector<Quat> offsets = Shake(Vec3(2), 10, 90, false);
    const Vec3 first = Axis(offsets[5]);
    float leastAligned = 1;
    for (const Quat& offset : offsets) {
        if (Angle(offset) > 0.5f) {
            // The absolute value treats a plain reversal as aligned, so only a sideways turn
            // lowers this. A result below 0.9 means at least about 26 degrees off the first line.
            leastAligned = std::min(leastAligned, std::abs(glm::dot(Axis(offset), first)));
        }
    }
    EXPECT_LT(leastAligned, 0.9f);
}

TEST_F(ShakeRotation, TheSameSeedGivesTheSameShake) {
    const std::vector<Quat> first = Shake(Vec3(20), 10, 90, true);
    Kiln::World twinWorld{7};
    Kiln::TweenSystem twinTweens{twinWorld};
    Kiln::SceneObject& twin = twinWorld.CreateObject("twin");
    twin.Transform().SetLocalEulerAngles(start);
    // The remaining arguments are left out, so the match also requires the defaults to behave like
    // the 10, 90 and true passed above.
    twinTweens.ShakeRotation(twin, 1, Vec3(20));
    for (std::size_t i = 0; i < first.size(); ++i) {
        twinTweens.Update(0.01f);
        const Quat offset = glm::inverse(Kiln::Space::FromEuler(start)) * twin.Transform().LocalRotation();
        ASSERT_LT(Kiln::Space::AngleBetween(offset, first[i]), 1e-4f) << i;
    }
}

} // namespace
