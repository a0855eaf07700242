/*
 * Checks how transforms turn local values into world values and back through their parents, and
 * when a value read earlier must be worked out again. The fixture tests use numbers small enough
 * to follow by hand, around one moved, turned and scaled parent. The stamp test runs a table of
 * changes in order on one hierarchy, each starting from what the last one left. The random test
 * mixes changes and reads, and compares the results with the Fresh functions, which start from
 * local values and parent links.
 */
#include "core/Space.hpp"
#include "scene/World.hpp"

#include "support/ExpectNear.hpp"
#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace {

using Kiln::Vec3;

// The world is declared first because the two references are initialised from it, in order of
// declaration. They are held while tests create further objects, so a transform's address must not
// change when the world grows.
class TransformTest : public ::testing::Test {
protected:
    Kiln::World world{1};
    Kiln::Transform& parent = world.CreateObject("parent").Transform();
    Kiln::Transform& child = world.CreateObject("child", &parent).Transform();

    void SetUp() override {
        parent.SetLocalPosition({10, 0, 0});
        parent.SetLocalEulerAngles({0, 90, 0}); // the parent faces +X
        parent.SetLocalScale({2, 2, 2});
    }
};

TEST_F(TransformTest, WorldValuesComposeThroughTheParent) {
    // Scale comes first, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), the quarter
    // turn makes it (2, 0, 0), and the parent's position brings it to (12, 0, 0).
    child.SetLocalPosition({0, 0, 1}); // one unit along the parent's forward, scaled by 2
    KilnTests::ExpectNear(child.Position(), {12, 0, 0});
    KilnTests::ExpectNear(child.Forward(), {1, 0, 0});
    KilnTests::ExpectNear(child.LossyScale(), {2, 2, 2});
    KilnTests::ExpectNear(parent.InverseTransformPoint(child.Position()), {0, 0, 1});
}

TEST_F(TransformTest, SettingWorldValuesSolvesForTheLocalOnes) {
    // The same steps undone: less the parent's position this is (0, 4, 0), the turn about Y leaves
    // it alone, and halving gives (0, 2, 0).
    child.SetPosition({10, 4, 0});
    KilnTests::ExpectNear(child.LocalPosition(), {0, 2, 0});
    child.SetEulerAngles({0, 90, 0});
    KilnTests::ExpectNear(child.LocalEulerAngles(), {0, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacementOrTheLocalValues) {
    child.SetLocalPosition({0, 0, 1});
    Kiln::Transform& other = world.CreateObject("other").Transform();
    other.SetLocalPosition({0, 5, 0});

    // With true the world placement stays and the local values are solved anew. The new parent is
    // neither turned nor scaled, so the local position becomes (12, 0, 0) - (0, 5, 0) = (12, -5,
    // 0), which the next step starts from.
    child.SetParent(&other, true);
    KilnTests::ExpectNear(child.Position(), {12, 0, 0});
    KilnTests::ExpectNear(child.Forward(), {1, 0, 0});
    KilnTests::ExpectNear(child.LossyScale(), {2, 2, 2});

    child.SetParent(&parent, false);
    KilnTests::ExpectNear(child.LocalPosition(), {12, -5, 0}); // the local values travel as they are
    KilnTests::ExpectNear(child.Position(), parent.TransformPoint({12, -5, 0}));
}

TEST_F(TransformTest, MovingAParentMovesItsChildrenOnTheNextRead) {
    // The read after this line matters: without a value worked out under the old parent position,
    // the test could not show that moving the parent makes it stale.
    child.SetLocalPosition({0, 0, 1});
    (void)child.Position(); // cache it
    parent.SetLocalPosition({0, 0, 0});
    KilnTests::ExpectNear(child.Position(), {2, 0, 0});
    KilnTests::ExpectNear(parent.InverseTransformPoint({2, 0, 0}), {0, 0, 1});
}

TEST_F(TransformTest, AnObjectCannotBecomeItsOwnAncestor) {
    // The refused call reports nothing here; it must leave both links as they were, since a loop
    // of parents would have no root to compose from.
    parent.SetParent(&child);
    EXPECT_EQ(parent.Parent(), nullptr);
    EXPECT_EQ(child.Parent(), &parent);
}

// The placement stamp moves on with every change that can move the world matrix, at any depth above,
// and stays put for reads and for changes elsewhere.
TEST_F(TransformTest, ThePlacementStampMovesWithEveryChangeAboveAndOnlyThen) {
    // Three levels, so that a change to the root has to reach the stamp through a transform in
    // between.
    Kiln::Transform& grandchild = world.CreateObject("grandchild", &child).Transform();
    Kiln::Transform& elsewhere = world.CreateObject("elsewhere").Transform();
    struct Case {
        const char* change;
        std::function<void()> apply;
        bool moves;
    };
    // The order of the cases counts, because each one changes the same objects. Moving elsewhere
    // must leave the stamp alone near the top of the table, yet move it in the last case, once
    // re-parenting has put it above grandchild.
    const Case cases[] = {
        {"a read", [&] { (void)grandchild.Position(), (void)child.LocalToWorld(); }, false},
        {"another object moved",
         [&] {
             elsewhere.SetLocalPosition({1, 2, 3});
         },
         false},
        {"its own position",
         [&] {
             grandchild.SetLocalPosition({0, 1, 0});
         },
         true},
        {"its own rotation",
         [&] {
             grandchild.SetLocalEulerAngles({0, 10, 0});
         },
         true},
        {"its own scale",
         [&] {
             grandchild.SetLocalScale({2, 1, 1});
         },
         true},
        {"the parent moved",
         [&] {
             child.SetPosition({1, 0, 0});
         },
         true},
        {"the root turned",
         [&] {
             parent.SetLocalEulerAngles({0, 45, 0});
         },
         true},
        {"the root scaled",
         [&] {
             parent.SetLocalScale({3, 3, 3});
         },
         true},
        {"two changes in a row",
         [&] {
             parent.SetLocalPosition({5, 0, 0}), child.SetLocalPosition({0, 0, 4});
         },
         true},
        {"re-parented", [&] { grandchild.SetParent(&elsewhere); }, true},
        {"the new parent moved",
         [&] {
             elsewhere.SetLocalPosition({0, 0, 9});
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Both are read again before each change, so a case is judged against the state the
        // previous one left, with the matrix already worked out.
        const std::uint64_t before = grandchild.PlacementStamp();
        const Kiln::Mat4 matrix = grandchild.LocalToWorld();
        c.apply();
        EXPECT_EQ(grandchild.PlacementStamp() != before, c.moves);
        // An unmoved stamp promises an unchanged matrix, so the matrix is compared exactly. For
        // the moving cases the stamp alone is checked.
        if (!c.moves) {
            EXPECT_EQ(grandchild.LocalToWorld(), matrix);
        }
    }
}

// The world matrix worked out from scratch, up the whole parent chain, with no cached value.
Kiln::Mat4 FreshLocalToWorld(const Kiln::Transform& t) {
    // The product applies scale, then rotation, then translation to a point; the parent's matrix
    // goes on the left, so that it acts after the local one. The recursion ends at a transform
    // without a parent.
    const Kiln::Mat4 local =
        glm::scale(glm::translate(Kiln::Mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()),
                   t.LocalScale());
    return t.Parent() ? FreshLocalToWorld(*t.Parent()) * local : local;
}

// Composed from the quaternions rather than taken out of the matrix: an uneven scale above a
// turned child skews the matrix, and its columns then no longer give a plain rotation.
Kiln::Quat FreshRotation(const Kiln::Transform& t) {
    return t.Parent() ? FreshRotation(*t.Parent()) * t.LocalRotation() : t.LocalRotation();
}

// Compares each kind of world value with one worked out afresh. It reads through the same calls as
// any user, so it also fills the caches that later changes must make stale.
void ExpectMatches(const Kiln::Transform& t, const char* after) {
    SCOPED_TRACE(std::string(t.Object().Name()) + " after " + after);
    const Kiln::Mat4 fresh = FreshLocalToWorld(t);
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            EXPECT_NEAR(t.LocalToWorld()[column][row], fresh[column][row], 1e-3f);
        }
    }
    // glm stores matrices by column, so column 3 holds the translation.
    KilnTests::ExpectNear(t.Position(), Vec3(fresh[3]), 1e-3f);
    KilnTests::ExpectNear(t.Forward(), FreshRotation(t) * Kiln::VecForward, 1e-3f);
    KilnTests::ExpectNear(t.Up(), FreshRotation(t) * Kiln::VecUp, 1e-3f);
    // The world scale is a plain product along the chain, without regard to rotation. The parent's
    // factor is its own LossyScale, so this checks one link; calling the function for each
    // transform covers the chain.
    const Vec3 freshScale = t.Parent() ? t.Parent()->LossyScale() * t.LocalScale() : t.LocalScale();
    KilnTests::ExpectNear(t.LossyScale(), freshScale, 1e-3f);
    // There and back through the matrix and its inverse gathers more rounding error, hence the
    // wider tolerance.
    KilnTests::ExpectNear(t.InverseTransformPoint(t.TransformPoint({1, 2, 3})), {1, 2, 3}, 1e-2f);
}

// The world values are cached in parts (position, rotation and scale, matrices), each rebuilt on its
// own read. Any order of changes and reads, at any depth, must read the same as working everything
// out afresh: a cache left stale by a change above it shows here.
TEST(TransformCacheTest, AnyOrderOfChangesAndReadsMatchesWorkingItOutAfresh) {
    Kiln::World world{7};
    Kiln::Random random{11};
    std::array<Kiln::Transform*, 6> all{};
    // The starting shape is root > a > b > c, with d also under a, and loose on its own;
    // re-parenting reshapes it as the test goes on.
    all[0] = &world.CreateObject("root").Transform();
    all[1] = &world.CreateObject("a", all[0]).Transform();
    all[2] = &world.CreateObject("b", all[1]).Transform();
    all[3] = &world.CreateObject("c", all[2]).Transform();
    all[4] = &world.CreateObject("d", all[1]).Transform();
    all[5] = &world.CreateObject("loose").Transform();
    // The result is used directly as an index, here into six transforms and below into seven
    // names, so the upper bound of the integer Range has to be exclusive.
    const auto pick = [&] { return all[static_cast<std::size_t>(random.Range(0, 6))]; };
    const auto place = [&] {
        return Vec3{random.Range(-3.f, 3.f), random.Range(-3.f, 3.f), random.Range(-3.f, 3.f)};
    };
    // Components from -3 to 3 times 60 give angles from -180 to 180 degrees.
    const auto turn = [&] { return Kiln::Space::FromEuler(place() * 60.0f); };
    const char* names[] = {"local position", "local rotation", "local scale", "world position",
                           "world rotation", "re-parenting",   "reads only"};
    for (int step = 0; step < 400; ++step) {
        Kiln::Transform& t = *pick();
        const int change = random.Range(0, 7);
        switch (change) {
        case 0:
            t.SetLocalPosition(place());
            break;
        case 1:
            t.SetLocalRotation(turn());
            break;
        case 2:
            // The factors differ by axis but stay at 0.5 or above: a zero would leave the matrix
            // without an inverse for the check in ExpectMatches.
            t.SetLocalScale({random.Range(0.5f, 2.f), random.Range(0.5f, 2.f), random.Range(0.5f, 2.f)});
            break;
        case 3:
            t.SetPosition(place());
            break;
        case 4:
            t.SetRotation(turn());
            break;
        case 5:
            // About one time in four the parent is taken away. Otherwise pick may return t itself
            // or something below it; such a link must be refused, or the walk up the parents in
            // the Fresh functions would not end.
            t.SetParent(random.Range(0, 4) == 0 ? nullptr : pick(), random.Range(0, 2) == 1);
            break;
        default:
            break;
        }
        // Read a few in a random order, sometimes only the cheap parts, so that caches go out of step.
        for (int read = 0; read < 3; ++read) {
            // Picked apart from the transform just changed, so a read may land above it, below it
            // or in another tree.
            Kiln::Transform& r = *pick();
            switch (random.Range(0, 3)) {
            case 0:
                (void)r.Rotation();
                break;
            case 1:
                (void)r.Position();
                break;
            default:
                ExpectMatches(r, names[change]);
                break;
            }
        }
        // Stops at the first step that fails, as a wrong value would go on failing in later steps
        // and hide which change brought it.
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
    // The random reads may have passed some transforms by since their last change, so all six are
    // checked once more.
    for (const Kiln::Transform* t : all) {
        ExpectMatches(*t, "the last change");
    }
}

} // namespace
