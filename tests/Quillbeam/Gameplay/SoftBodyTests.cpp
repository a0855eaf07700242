/*
 * Checks the swing of a soft mesh at three levels: one spring point driven by hand, the whole
 * component in a world, and the component against a plain restatement of its step. The component
 * tests share a fixture that builds an object and runs physics steps by hand. A typical test steps
 * once to set the spring points at the object's place, moves the transform, steps again and
 * compares the drawn clone with the original mesh. With mass 1, stiffness 1 and damping 0.75, a
 * point covers 0.75 of a sudden move in its first step, and several expected values rest on that
 * number.
 */
#include "Quillbeam/Gameplay/SoftBody.hpp"
#include "core/Log.hpp"
#include "render/MeshFilter.hpp"
#include "render/MeshRenderer.hpp"
#include "render/Primitives.hpp"
#include "scene/World.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using Quillbeam::Gameplay::SoftBody;
using Quillbeam::Gameplay::SoftBodyVertex;

namespace {

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
constexpr float Inf = std::numeric_limits<float>::infinity();

// A column of three rows of two vertices, at y = -1 (the base), 0 and 1 (the top).
std::shared_ptr<Kiln::Mesh> Column(float height = 2) {
    auto mesh = std::make_shared<Kiln::Mesh>("Column");
    const float h = height / 2;
    // Even indices are left vertices and odd ones right, so 0 is a base corner and 5 a top one;
    // tests pick them by number. Height 0 puts all three rows on y = 0, which gives bounds without
    // any height.
    mesh->SetVertices(std::vector<Kiln::Vec3>{
        {-0.5f, -h, 0}, {0.5f, -h, 0}, {-0.5f, 0, 0}, {0.5f, 0, 0}, {-0.5f, h, 0}, {0.5f, h, 0}});
    mesh->SetTriangles(std::vector<int>{0, 2, 1, 1, 2, 3, 2, 4, 3, 3, 4, 5});
    mesh->RecalculateBounds();
    return mesh;
}

class SoftBodyTest : public ::testing::Test {
protected:
    SoftBody& Jelly(std::shared_ptr<const Kiln::Mesh> mesh = Column()) {
        Kiln::SceneObject& object = world.CreateObject("Jelly");
        object.AddComponent<Kiln::MeshFilter>().SetSharedMesh(std::move(mesh));
        object.AddComponent<Kiln::MeshRenderer>();
        return object.AddComponent<SoftBody>();
    }
    // The first-frame work runs before every physics step, not just once per test, so that a body
    // added between two calls is also started before it is simulated.
    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            world.RunFirstFrameSteps();
            world.RunPhysicsStep();
        }
    }
    // Needs a body that has a clone: CloneMesh() is null for an object without a mesh.
    static const std::vector<Kiln::Vec3>& Drawn(const SoftBody& body) { return body.CloneMesh()->Vertices(); }

    Kiln::World world{11};
};

} // namespace

TEST(SoftBodyVertexTest, APointOneUnitAwayOvershootsAndSwingsBack) {
    SoftBodyVertex point(0, {0, 0, 0}, {0, 0, 0});
    const Kiln::Vec3 target{1, 0, 0};
    const float expected[] = {0.75f, 1.5f, 1.6875f, 1.3125f};
    for (const float x : expected) {
        point.Shake(target, 1, 1, 0.75f);
        EXPECT_FLOAT_EQ(point.Position.x, x);
    }
}

TEST(SoftBodyVertexTest, DampingZeroStopsAtOnceAndDampingOneNeverSettles) {
    SoftBodyVertex frozen(0, {0, 0, 0}, {0, 0, 0});
    SoftBodyVertex swinging(0, {0, 0, 0}, {0, 0, 0});
    const Kiln::Vec3 target{1, 0, 0};
    float widestAtTheEnd = 0;
    for (int step = 0; step < 120; ++step) {
        frozen.Shake(target, 1, 1, 0);
        swinging.Shake(target, 1, 1, 1);
        // The undamped point repeats 1, 2, 2, 1, 0, 0, a cycle of six steps, so the last six of
        // the 120 are sure to contain its widest swing.
        if (step >= 114) {
            widestAtTheEnd = std::max(widestAtTheEnd, std::abs(swinging.Position.x - 1));
        }
    }
    // Damping multiplies the velocity after the force is added, so 0 wipes out the pull as well
    // and the point never leaves its start.
    EXPECT_EQ(frozen.Position, Kiln::Vec3(0, 0, 0));
    EXPECT_EQ(frozen.Velocity, Kiln::Vec3(0, 0, 0));
    // Without loss the swing keeps its full width, 1 either side of the target, step after step.
    EXPECT_FLOAT_EQ(widestAtTheEnd, 1.0f);
}

TEST_F(SoftBodyTest, DrawsACopyAndLeavesTheSharedMeshAlone) {
    SoftBody& body = Jelly(Kiln::Primitives::Box());
    Step();
    auto* filter = body.GetComponent<Kiln::MeshFilter>();
    EXPECT_EQ(body.OriginalMesh(), Kiln::Primitives::Box());
    EXPECT_EQ(filter->mesh, body.CloneMesh());
    EXPECT_EQ(body.softBodyVertices.size(), Kiln::Primitives::Box()->Vertices().size());
    // The move comes after a first Step, so the points still sit at the old place and the clone
    // has to deform; the shared box must keep its bounds through that.
    body.Transform().SetPosition({3, 0, 0});
    Step(3);
    EXPECT_NE(body.CloneMesh()->Vertices(), Kiln::Primitives::Box()->Vertices());
    EXPECT_EQ(Kiln::Primitives::Box()->Bounds(), (Kiln::Bounds{{0, 0, 0}, {0.5f, 0.5f, 0.5f}}));
}

// The transform is set before the first Step, so the points start on their targets. The uneven
// angles and scales invite rounding on the way to world space and back, yet the comparison is
// exact: a resting mesh must not shimmer by even the last bit.
TEST_F(SoftBodyTest, AnObjectAtRestStaysExactlyAtRest) {
    SoftBody& body = Jelly();
    body.Transform().SetPosition({1.3f, -2.7f, 0.1f});
    body.Transform().SetEulerAngles({10, 33, 7});
    body.Transform().SetLocalScale({1.5f, 0.7f, 2});
    Step(50);
    EXPECT_EQ(Drawn(body), body.OriginalMesh()->Vertices());
    for (const SoftBodyVertex& record : body.softBodyVertices) {
        EXPECT_EQ(record.Velocity, Kiln::Vec3(0, 0, 0));
    }
}

// A vertex follows its spring point by its height within the bounds: weight 0 at the base, 0.5 in
// the middle row and 1 at the top. The lag of 0.25 therefore shows as 0, 0.125 and 0.25.
TEST_F(SoftBodyTest, AfterASideStepTheBaseStaysTheTopLagsAndTheMiddleTakesHalf) {
    SoftBody& body = Jelly();
    Step();
    body.Transform().SetPosition({1, 0, 0});
    Step();
    // Every spring point went 0.75 of the 1-unit step, so it lags 0.25 behind in local space.
    const std::vector<Kiln::Vec3>& original = body.OriginalMesh()->Vertices();
    const std::vector<Kiln::Vec3>& drawn = Drawn(body);
    const float lag[] = {0, 0, 0.125f, 0.125f, 0.25f, 0.25f};
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_NEAR(drawn[i].x, original[i].x - lag[i], 1e-5f) << i;
        EXPECT_FLOAT_EQ(drawn[i].y, original[i].y) << i;
    }
    EXPECT_EQ(drawn[0], original[0]);

    // The top swings past the object and back, and then settles exactly.
    float furthestAhead = 0;
    // The top peaks at 1.6875 for a target of 1, that is 0.6875 ahead. Each step shrinks the swing
    // by a factor of about 0.87, so 200 steps are ample for the exact comparison after the loop.
    for (int step = 0; step < 200; ++step) {
        Step();
        furthestAhead = std::max(furthestAhead, Drawn(body)[5].x - original[5].x);
    }
    EXPECT_GT(furthestAhead, 0.1f);
    EXPECT_EQ(Drawn(body), original);
}

// Intensity scales the blend between the original vertex and its spring point, not the spring
// itself. The points therefore go on swinging, and raising the intensity later would show them in
// mid-swing.
TEST_F(SoftBodyTest, IntensityZeroDrawsTheUndeformedMeshWhileThePointsMove) {
    SoftBody& body = Jelly();
    body.intensity = 0;
    Step();
    body.Transform().SetPosition({0, 0, 2});
    // After two steps the points are at z = 3 (1.5, then 3) against a target of 2, so they are
    // clearly off their targets when compared.
    Step(2);
    EXPECT_EQ(Drawn(body), body.OriginalMesh()->Vertices());
    EXPECT_NE(body.softBodyVertices[5].Position,
              body.Transform().TransformPoint(body.softBodyVertices[5].Vertex));
}

// The weight is the intensity clamped to 0..1: 0.5 stays, 3 becomes 1 and -1 becomes 0.
struct FlatCase {
    float intensity;
    float weight;
};

// A mesh without height has no base or top, and the usual height ratio would divide by zero. Each
// vertex then lags by 0.25 times the clamped intensity.
TEST_F(SoftBodyTest, AFlatMeshWeighsEveryVertexByIntensityAlone) {
    for (const FlatCase c : {FlatCase{0.5f, 0.5f}, FlatCase{3.0f, 1.0f}, FlatCase{-1.0f, 0.0f}}) {
        SoftBody& body = Jelly(Column(0));
        body.intensity = c.intensity;
        Step();
        body.Transform().SetPosition({1, 0, 0});
        Step();
        for (std::size_t i = 0; i < Drawn(body).size(); ++i) {
            EXPECT_NEAR(Drawn(body)[i].x, body.OriginalMesh()->Vertices()[i].x - 0.25f * c.weight, 1e-5f)
                << "intensity " << c.intensity << ", vertex " << i;
        }
        // Removes the body at once, so that the next case steps a world with a single jelly in it.
        world.DestroyImmediately(body.Object());
    }
}

struct SettingsCase {
    const char* name;
    float intensity, mass, stiffness, damping;
    const char* warning; // empty: no warning
};

class SoftBodySettings : public SoftBodyTest, public ::testing::WithParamInterface<SettingsCase> {};

// The settings are spoilt before the first step, and five steps follow: the defaults are written
// back into the public fields, so the warning must not come again on each step.
TEST_P(SoftBodySettings, UnusableSettingsTakeTheirDefaultsWithOneWarning) {
    const SettingsCase& c = GetParam();
    Kiln::LogCapture log;
    SoftBody& body = Jelly();
    body.intensity = c.intensity;
    body.mass = c.mass;
    body.stiffness = c.stiffness;
    body.damping = c.damping;
    Step(5);

    // Mass needs its own test below because 0 is finite and would pass as usable here, although it
    // is a divisor in the step.
    const auto kept = [](float value, float fallback) { return std::isfinite(value) ? value : fallback; };
    EXPECT_EQ(body.intensity, kept(c.intensity, 1));
    EXPECT_EQ(body.mass, c.mass == 0 ? 1 : kept(c.mass, 1));
    EXPECT_EQ(body.stiffness, kept(c.stiffness, 1));
    EXPECT_EQ(body.damping, kept(c.damping, 0.75f));
    const int warnings = std::string_view(c.warning).empty() ? 0 : 1;
    EXPECT_EQ(log.Count(Kiln::LogLevel::Warning), warnings);
    if (warnings) {
        EXPECT_TRUE(log.Contains(c.warning, Kiln::LogLevel::Warning)) << log.Entries().front().message;
    }
}

// The last case spoils three settings at once and expects a single message that names those three
// and leaves out the usable stiffness.
INSTANTIATE_TEST_SUITE_P(Cases, SoftBodySettings,
                         ::testing::Values(SettingsCase{"stable", 0.5f, 2, 0.3f, 0.9f, ""},
                                           SettingsCase{"massZero", 1, 0, 1, 0.75f,
                                                        "SoftBody: mass 0 cannot be used; using mass 1"},
                                           SettingsCase{"stiffnessNaN", 1, 1, NaN, 0.75f,
                                                        "stiffness nan cannot be used"},
                                           SettingsCase{"several", Inf, 0, 1, -Inf,
                                                        "intensity inf, mass 0, damping -inf cannot be "
                                                        "used; using intensity 1, mass 1, damping 0.75"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(SoftBodyTest, ARunawaySpringIsPutBackOntoItsTargetWithOneWarning) {
    Kiln::LogCapture log;
    SoftBody& body = Jelly();
    // The gap to the target goes 1, 9, 71, 559, nearly eight times wider per step, so a float
    // would overflow long before the 400 steps are over.
    body.stiffness = 10; // far too stiff for no loss: every swing grows
    body.damping = 1;
    Step();
    body.Transform().SetPosition({1, 0, 0});
    Step(400);
    for (const SoftBodyVertex& record : body.softBodyVertices) {
        EXPECT_TRUE(std::isfinite(record.Position.x) && std::isfinite(record.Velocity.x));
    }
    for (const Kiln::Vec3& v : Drawn(body)) {
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
    }
    // Every point runs away in the same manner, yet the whole body may log one warning, not one
    // per point.
    EXPECT_EQ(log.Count(Kiln::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("a spring point ran away", Kiln::LogLevel::Warning));
}

TEST_F(SoftBodyTest, AnObjectWithoutAMeshDoesNothing) {
    Kiln::SceneObject& object = world.CreateObject("Empty");
    object.AddComponent<Kiln::MeshFilter>();
    SoftBody& body = object.AddComponent<SoftBody>();
    Step(3);
    EXPECT_TRUE(body.softBodyVertices.empty());
    EXPECT_EQ(body.CloneMesh(), nullptr);
}

// The limit must be the smallest float whose root reaches the threshold. As the root never falls
// while its argument grows, comparing squares then gives the same answer as comparing lengths,
// without taking a root.
TEST(SoftBodyVertexTest, TheSquaredRestLimitAgreesWithTheLengthTest) {
    const float limit = SoftBodyVertex::RestSquaredLength;
    EXPECT_GE(std::sqrt(limit), SoftBodyVertex::RestThreshold);
    EXPECT_LT(std::sqrt(std::nextafter(limit, 0.0f)), SoftBodyVertex::RestThreshold);
}

// The step as written, record by record through the transform, to hold the component to.
struct LiteralSoftBody {
    std::vector<SoftBodyVertex> records;

    void Step(const Kiln::Transform& transform, const Kiln::Bounds& bounds,
              const std::vector<Kiln::Vec3>& original, float intensity, float m, float s, float d,
              std::vector<Kiln::Vec3>& drawn) {
        drawn = original;
        const float top = bounds.Max().y;
        const float height = bounds.Size().y;
        for (SoftBodyVertex& r : records) {
            const Kiln::Vec3 v = drawn[r.ID];
            const Kiln::Vec3 target = transform.TransformPoint(v);
            r.Shake(target, m, s, d);
            const Kiln::Vec3 p = transform.InverseTransformPoint(r.Position);
            // For the column, a target at mid-height gives 1 - 1 / 2 = 0.5 of the intensity. The
            // height must not be 0 here, so this version serves for solid meshes such as the
            // sphere.
            const float k = std::clamp((1 - (top - target.y) / height) * intensity, 0.0f, 1.0f);
            drawn[r.ID] = v + (p - v) * k;
        }
    }
};

TEST_F(SoftBodyTest, EveryStepMatchesTheAlgorithmAsWrittenUnderAnyMotion) {
    SoftBody& body = Jelly(Kiln::Primitives::Sphere());
    body.intensity = 0.8f;
    body.mass = 1.7f;
    body.stiffness = 0.35f;
    body.damping = 0.9f;
    body.Transform().SetPosition({1, 2, 3});
    Step();
    // Copies the points after the first Step, so both sides start from the same state and then
    // advance on their own.
    LiteralSoftBody literal{body.softBodyVertices};
    const auto& original = body.OriginalMesh()->Vertices();
    std::vector<Kiln::Vec3> expected;
    for (int step = 0; step < 120; ++step) {
        const float t = static_cast<float>(step) * 0.1f;
        body.Transform().SetPosition({1 + std::sin(t) * 2, 2 + std::cos(t * 1.3f), 3});
        body.Transform().SetEulerAngles({std::sin(t) * 30, t * 20, 0});
        body.Transform().SetLocalScale({1, 1 + 0.3f * std::sin(t * 0.7f), 1});
        // Read after the transform changes and before the component steps, since that step
        // rewrites the mesh the renderer draws.
        const Kiln::Bounds bounds = body.GetComponent<Kiln::MeshRenderer>()->Bounds();
        literal.Step(body.Transform(), bounds, original, 0.8f, 1.7f, 0.35f, 0.9f, expected);
        Step();
        for (std::size_t i = 0; i < original.size(); ++i) {
            const SoftBodyVertex& mine = body.softBodyVertices[i];
            const SoftBodyVertex& theirs = literal.records[i];
            // The spring state must match to the bit, as any difference would feed into later
            // steps. The drawn vertices are worked out afresh each step, so a small tolerance is
            // enough for them.
            ASSERT_EQ(mine.Position, theirs.Position) << "step " << step << ", vertex " << i;
            ASSERT_EQ(mine.Velocity, theirs.Velocity) << "step " << step << ", vertex " << i;
            ASSERT_EQ(mine.Force, theirs.Force) << "step " << step << ", vertex " << i;
            ASSERT_NEAR(glm::length(Drawn(body)[i] - expected[i]), 0.0f, 1e-5f)
                << "step " << step << ", vertex " << i;
        }
    }
}
