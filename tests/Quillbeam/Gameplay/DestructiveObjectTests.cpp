/*
 * Checks how a model bursts into pieces: the velocity each piece receives, which objects outlive
 * the root, how pieces shrink away, and how a model takes on another object's look. The fixture
 * builds a root with Model, hangs bodies under it with Piece, and advances time with Step.
 * Velocities are read straight after the explosion, while destruction and shrinking show up only
 * after a Step. The world's random seed is fixed so that the drawn powers can be predicted.
 */
#include "Quillbeam/Gameplay/DestructiveObject.hpp"
#include "core/Random.hpp"
#include "core/Space.hpp"
#include "physics/Rigidbody.hpp"
#include "render/Material.hpp"
#include "render/MeshRenderer.hpp"
#include "scene/World.hpp"
#include "tween/TweenSystem.hpp"

#include "support/ExpectNear.hpp"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <vector>

using Quillbeam::Gameplay::DestructiveObject;

namespace {

// Shared by the world and by the test that replays its draws; both must start from the same value.
constexpr std::uint64_t Seed = 21;

// A piece model: a root carrying the DestructiveObject and pieces with kinematic rigid bodies.
class DestructiveObjectTest : public ::testing::Test {
protected:
    DestructiveObjectTest() { world.SetSystem<Kiln::TweenSystem>(&tweens); }

    DestructiveObject& Model(Kiln::Vec3 at = {0, 0, 0}) {
        Kiln::SceneObject& root = world.CreateObject("Burst");
        root.Transform().SetPosition(at);
        return root.AddComponent<DestructiveObject>();
    }
    // Hangs the piece under the root unless another parent is given. It starts kinematic, so the
    // tests can see the explosion release it.
    Kiln::Rigidbody& Piece(DestructiveObject& model, Kiln::Vec3 local, Kiln::Transform* parent = nullptr) {
        Kiln::SceneObject& piece = world.CreateObject("Piece", parent ? parent : &model.Transform());
        piece.Transform().SetLocalPosition(local);
        Kiln::Rigidbody& body = piece.AddComponent<Kiln::Rigidbody>();
        body.isKinematic = true;
        return body;
    }
    // Tweens run before the flush, so an object destroyed by a tween ending in this step is gone
    // when Step returns. No physics is simulated here.
    void Step(float seconds) {
        world.Time().deltaTime = seconds;
        world.Time().time += seconds;
        tweens.Update(seconds);
        world.FlushDestroyed();
    }

    // Declared before tweens, which is constructed from it.
    Kiln::World world{Seed};
    Kiln::TweenSystem tweens{world};
};

} // namespace

TEST_F(DestructiveObjectTest, ExplodeGivesEveryPieceTheSamePowerWithHalfItAsRadius) {
    DestructiveObject& model = Model({2, 0, 0});
    Kiln::Rigidbody& atCentre = Piece(model, {0, 0, 0});
    Kiln::Rigidbody& halfway = Piece(model, {1.25f, 0, 0});
    Kiln::Rigidbody& outside = Piece(model, {0, 0, 2.6f});
    Kiln::Rigidbody& behind = Piece(model, {0, 0, -1.25f});

    model.Explode(5);

    // Power 5: radius 2.5 and an apparent centre 1 below the object.
    KilnTests::ExpectNear(atCentre.Velocity(), {0, 5, 0});
    // At 1.25 of the 2.5 radius, half the power is left: 2.5. Falloff is measured from the real
    // centre, while the direction comes from the apparent one, hence the y of 1.
    KilnTests::ExpectNear(halfway.Velocity(), glm::normalize(Kiln::Vec3(1.25f, 1, 0)) * 2.5f);
    KilnTests::ExpectNear(outside.Velocity(), {0, 0, 0});
    KilnTests::ExpectNear(behind.Velocity(), glm::normalize(Kiln::Vec3(0, 1, -1.25f)) * 2.5f);
    // The piece beyond the radius is included: it gets no velocity but is still released and
    // detached.
    for (Kiln::Rigidbody* body : {&atCentre, &halfway, &outside, &behind}) {
        EXPECT_FALSE(body->isKinematic);
        EXPECT_EQ(body->Object().Parent(), nullptr);
    }
}

TEST_F(DestructiveObjectTest, APieceWithPowerTwelveGetsRadiusSixAndLiftTwoPointFour) {
    DestructiveObject& model = Model();
    Kiln::Rigidbody& piece = Piece(model, {3, 0, 0});
    // Equal bounds leave nothing to chance, so the power is 12. The piece lies 3 from the centre,
    // half of radius 6, and gets 12 x 0.5 = 6.
    model.ExplodeFromPosition({0, 0, 0}, 12, 12);
    KilnTests::ExpectNear(piece.Velocity(), glm::normalize(Kiln::Vec3(3, 2.4f, 0)) * 6.0f);
}

TEST_F(DestructiveObjectTest, EachPieceDrawsItsOwnPowerInHierarchyOrder) {
    DestructiveObject& model = Model({0, 1, 0});
    std::vector<Kiln::Rigidbody*> pieces;
    Kiln::Rigidbody& first = Piece(model, {0, 0, 0});
    pieces.push_back(&first);
    pieces.push_back(&Piece(model, {0, 0, 0}, &first.Transform())); // depth first: the child next
    pieces.push_back(&Piece(model, {0, 0, 0}));
    pieces.push_back(&Piece(model, {0, 0, 0}));

    model.ExplodeFromPosition({0, 1, 0}, 10, 15);

    // A second generator with the same seed repeats the world's sequence. An extra draw before or
    // between the pieces, or another visiting order, would break the match.
    Kiln::Random draws{Seed};
    for (Kiln::Rigidbody* piece : pieces) {
        // Sitting on the centre, a piece flies straight up at its power.
        const float power = draws.Range(10.0f, 15.0f);
        KilnTests::ExpectNear(piece->Velocity(), {0, power, 0});
        EXPECT_GE(piece->Velocity().y, 10.0f);
        EXPECT_LE(piece->Velocity().y, 15.0f);
    }
    // Compares two siblings, to show that the power is drawn per piece and not once per explosion.
    EXPECT_NE(pieces[0]->Velocity().y, pieces[2]->Velocity().y);
}

TEST_F(DestructiveObjectTest, PiecesKeepTheirWorldPlacementAndOnlyActiveOnesLeave) {
    DestructiveObject& model = Model({5, 0, 0});
    model.Transform().SetEulerAngles({0, 90, 0});
    Kiln::Rigidbody& piece = Piece(model, {0, 0, 1});
    Kiln::Rigidbody& hidden = Piece(model, {0, 0, -1});
    // An inactive piece is not detached, so it is destroyed along with the root.
    hidden.Object().SetActive(false);
    // These references test false once their object is destroyed, so they can be checked after the
    // flush, when plain C++ references would dangle.
    Kiln::ObjectRef pieceRef = &piece.Object();
    Kiln::ObjectRef hiddenRef = &hidden.Object();
    Kiln::ObjectRef rootRef = &model.Object();
    model.Object().AddComponent<Kiln::Rigidbody>(); // a body on the root goes with the root

    model.Explode(1);
    // The yaw of 90 degrees turns local +z into world +x, so the piece stands at 5 + 1 = 6 and
    // must stay there when detached.
    KilnTests::ExpectNear(piece.Transform().Position(), {6, 0, 0});
    Step(0.1f);

    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(hiddenRef);
    EXPECT_TRUE(pieceRef);
}

TEST_F(DestructiveObjectTest, WithoutDestroyableThePiecesStay) {
    DestructiveObject& model = Model();
    model.SetDestroySeconds(0.5f);
    Kiln::Rigidbody& piece = Piece(model, {1, 0, 0});
    piece.Transform().SetLocalScale({2, 2, 2});
    Kiln::ObjectRef pieceRef = &piece.Object();
    model.Explode(5);
    // Five seconds in all, ten times the destroy time, which has no effect while the model is not
    // destroyable.
    for (int i = 0; i < 10; ++i) {
        Step(0.5f);
    }
    ASSERT_TRUE(pieceRef);
    EXPECT_EQ(pieceRef->Transform().LocalScale(), Kiln::Vec3(2, 2, 2));
}

TEST_F(DestructiveObjectTest, DestroyablePiecesShrinkLinearlyAndGoAtTheEnd) {
    DestructiveObject& model = Model();
    model.SetIsDestroyable(true);
    model.SetDestroySeconds(1.25f);
    Kiln::Rigidbody& piece = Piece(model, {1, 0, 0});
    piece.Transform().SetLocalScale({2, 2, 2});
    Kiln::ObjectRef pieceRef = &piece.Object();
    model.Explode(5);

    // Half of 1.25 seconds, so the scale has gone from 2 to 1. The next step reaches 1.225, just
    // short of the end, and the last one completes it.
    Step(0.625f);
    ASSERT_TRUE(pieceRef);
    KilnTests::ExpectNear(pieceRef->Transform().LocalScale(), {1, 1, 1});
    Step(0.6f);
    EXPECT_TRUE(pieceRef);
    Step(0.025f);
    EXPECT_FALSE(pieceRef);
}

TEST_F(DestructiveObjectTest, CopyFromTakesThePlacementAndTheMaterial) {
    Kiln::SceneObject& tooth = world.CreateObject("Tooth");
    tooth.Transform().SetPosition({1, 2, 3});
    tooth.Transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    tooth.Transform().SetLocalEulerAngles({0, 45, 0});
    Kiln::Material gold{"lit", Kiln::Color(1, 0.8f, 0.1f)};
    gold.name = "Gold";
    tooth.AddComponent<Kiln::MeshRenderer>().SetMaterial(gold);

    DestructiveObject& model = Model();
    auto& own = model.Object().AddComponent<Kiln::MeshRenderer>();
    // One renderer on the root and one on a child, since the material has to reach both.
    auto& pieceRenderer = Piece(model, {0, 0, 0}).Object().AddComponent<Kiln::MeshRenderer>();
    model.CopyFrom(tooth);

    KilnTests::ExpectNear(model.Transform().Position(), {1, 2, 3});
    EXPECT_EQ(model.Transform().LocalScale(), Kiln::Vec3(0.5f));
    EXPECT_LT(Kiln::Space::AngleBetween(model.Transform().LocalRotation(), tooth.Transform().LocalRotation()),
              1e-3f);
    EXPECT_EQ(own.GetMaterial(), gold);
    EXPECT_EQ(pieceRenderer.GetMaterial(), gold);
}
