/*
 * Checks how solid colliders with a dynamic body are stopped by static ones: landing, sliding,
 * hitting a wall and crossing from one floor piece to the next. Tests place static geometry first,
 * let a body run into it for a fixed number of steps, and compare the resting position with half
 * the size of its shape. One test covers the colliders that must not be pushed at all.
 */
#include "PhysicsTestWorld.hpp"

#include "physics/CapsuleCollider.hpp"
#include "physics/SphereCollider.hpp"

namespace PhysicsTest {
namespace {

class StaticContacts : public PhysicsWorld {
protected:
    // A static floor whose top is at y = 0.
    SceneObject& Floor(const Vec3& centre = {0, -0.5f, 0}, const Vec3& size = {20, 1, 20}) {
        return Place("floor", centre, false, Body::None, size);
    }
    // Places the object before the body is added; the object may already have its collider.
    Kiln::Rigidbody& Faller(SceneObject& object, const Vec3& position) {
        object.Transform().SetPosition(position);
        return object.AddComponent<Kiln::Rigidbody>();
    }
};

struct LandingCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*addCollider)(SceneObject&);
    // Height of the object's centre when its lowest point is at y = 0, so half the shape's
    // vertical extent.
    float restingY;
};

class Landing : public StaticContacts, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(Landing, ADroppedBodyLandsAndRestsOnTheFloor) {
    Floor();
    SceneObject& piece = world.CreateObject("piece");
    GetParam().addCollider(piece);
    Kiln::Rigidbody& body = Faller(piece, {1, 3, 2});
    // Two seconds; the longest fall, 2.75 for the sphere, takes about 0.75.
    Step(100);
    EXPECT_NEAR(piece.Transform().Position().y, GetParam().restingY, 1e-4f);
    EXPECT_EQ(body.Velocity(), Kiln::VecZero);
    // Ten more seconds at rest, so that even a tiny sinking or sideways drift in each step would
    // add up and show.
    Step(500);
    EXPECT_NEAR(piece.Transform().Position().y, GetParam().restingY, 1e-4f) << "it does not sink";
    EXPECT_NEAR(piece.Transform().Position().x, 1, 1e-5f);
    EXPECT_NEAR(piece.Transform().Position().z, 2, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, Landing,
    ::testing::Values(
        LandingCase{"box",
                    [](SceneObject& o) {
                        o.AddComponent<Kiln::BoxCollider>().size = {1, 2, 1};
                    },
                    1},
        LandingCase{"sphere", [](SceneObject& o) { o.AddComponent<Kiln::SphereCollider>().radius = 0.25f; },
                    0.25f},
        LandingCase{"capsule",
                    [](SceneObject& o) {
                        auto& c = o.AddComponent<Kiln::CapsuleCollider>();
                        c.radius = 0.5f;
                        // The height includes the round caps, so the standing capsule rests at 3 /
                        // 2 = 1.5; lying along z it rests at its radius.
                        c.height = 3;
                    },
                    1.5f},
        LandingCase{"lyingCapsule",
                    [](SceneObject& o) {
                        auto& c = o.AddComponent<Kiln::CapsuleCollider>();
                        c.radius = 0.5f;
                        c.height = 3;
                        c.direction = Kiln::CapsuleCollider::Direction::Z;
                    },
                    0.5f}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(StaticContacts, ARunnerCrossesTheSeamBetweenTrackPiecesWithoutABump) {
    Floor({0, -0.5f, 15}, {4, 1, 10}); // z from 10 to 20, made first so that it is tested first
    Floor({0, -0.5f, 5}, {4, 1, 10});  // z from 0 to 10
    SceneObject& runner = world.CreateObject("runner");
    runner.AddComponent<Kiln::BoxCollider>();
    // Its front reaches 0.002 past the seam in one step, less than it sinks under gravity in a step.
    Kiln::Rigidbody& body = Faller(runner, {0, 0.5f, 1.502f});
    // The front starts at z = 2.002 and moves 0.2 a step, so after 40 steps it is at 10.002. There
    // the overlap is 0.002 along z against 0.0039 downwards, and choosing the smaller one would
    // stop the runner at the hidden end face. After 80 steps the front is at 18.002, still on the
    // floor.
    for (int i = 0; i < 80; ++i) {
        // Keeps the vertical velocity, so gravity and the floor still decide the height.
        body.SetVelocity({0, body.Velocity().y, 10}); // as a movement component does every frame
        const float z = runner.Transform().Position().z;
        Step();
        ASSERT_NEAR(runner.Transform().Position().y, 0.5f, 1e-4f) << "step " << i;
        ASSERT_NEAR(runner.Transform().Position().z - z, 0.2f, 1e-4f) << "step " << i;
    }
}

TEST_F(StaticContacts, ABodyRunningIntoAWallStopsAtItsFace) {
    Place("wall", {5.5f, 0, 0}, false, Body::None, {1, 10, 10}); // face at x = 5
    SceneObject& box = Place("box", {0, 0, 0}, false, Body::Dynamic);
    BodyOf(box).SetVelocity({10, 0, 0});
    Step(50);
    // Half the box's width short of the face. At 0.2 a step it arrives during step 23, so it is
    // pressed against the wall for the rest of the 50 steps.
    EXPECT_NEAR(box.Transform().Position().x, 4.5f, 1e-4f);
    EXPECT_EQ(BodyOf(box).Velocity(), Kiln::VecZero);
}

TEST_F(StaticContacts, FrictionBringsASlidingBodyToRestAndCanBeTurnedOff) {
    Floor({0, -0.5f, 0}, {100, 1, 100});
    SceneObject& slider = Place("slider", {0, 0.5f, 0}, false, Body::Dynamic);
    // Place turns gravity off, but the stopping distance below depends on the body being pressed
    // onto the floor by it.
    BodyOf(slider).useGravity = true;
    BodyOf(slider).SetVelocity({5, 0, 0});
    Step(100);
    EXPECT_EQ(BodyOf(slider).Velocity(), Kiln::VecZero);
    // v^2 / (2 * friction * g), within a step's travel.
    EXPECT_NEAR(slider.Transform().Position().x, 25 / (2 * 0.6f * 9.81f), 0.1f);

    // Friction belongs to the whole system, not to a body, and a change takes effect from the next
    // step.
    physics.friction = 0;
    BodyOf(slider).SetVelocity({5, 0, 0});
    Step(50);
    EXPECT_FLOAT_EQ(BodyOf(slider).Velocity().x, 5);
}

TEST_F(StaticContacts, TriggersKinematicBodiesAndFrozenAxesAreNotPushed) {
    Floor();
    SceneObject& ghost = Place("ghost", {0, 2, 0}, true, Body::Dynamic);
    BodyOf(ghost).useGravity = true;
    SceneObject& post = Place("post", {3, 0, 0}, false, Body::Kinematic); // half inside the floor
    SceneObject& pinned = Place("pinned", {-3, 0, 0}, false, Body::Dynamic);
    // The box is half inside the floor and the shortest way out is up. With that axis frozen the
    // push is dropped, and it must not be turned into a sideways one.
    BodyOf(pinned).freezePositionY = true;
    Step(100);
    // Two seconds of free fall from y = 2 end near -17.8, far below the floor.
    EXPECT_LT(ghost.Transform().Position().y, -10.0f) << "a trigger does not land";
    EXPECT_EQ(post.Transform().Position(), Vec3(3, 0, 0));
    EXPECT_EQ(pinned.Transform().Position(), Vec3(-3, 0, 0));
}

TEST_F(StaticContacts, AChildColliderHoldsUpItsParentsBody) {
    Floor();
    SceneObject& cart = world.CreateObject("cart");
    cart.Transform().SetPosition({0, 4, 0});
    Kiln::Rigidbody& body = cart.AddComponent<Kiln::Rigidbody>();
    // The wheel has no body of its own, so its contact with the floor has to move the cart, which
    // has no collider. The wheel's underside starts at y = 3, hence the resting height of 1.
    Place("wheel", {0, 3.5f, 0}, false, Body::None, {1, 1, 1},
          &cart.Transform()); // 1 below the cart's centre
    Step(150);
    EXPECT_NEAR(cart.Transform().Position().y, 1.0f, 1e-4f);
    EXPECT_EQ(body.Velocity(), Kiln::VecZero);
}

} // namespace
} // namespace PhysicsTest
