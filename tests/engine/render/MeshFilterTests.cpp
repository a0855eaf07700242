/*
 * Checks when a mesh filter shares its mesh and when it works on one of its own. The tests set a
 * mesh through one of two calls, ask for the editable mesh and compare addresses to see whether a
 * copy was made. The last test adds a renderer to the same object and follows the mesh's size
 * through the transform into world bounds.
 */
#include "render/MeshFilter.hpp"
#include "render/MeshRenderer.hpp"
#include "render/Primitives.hpp"

#include <gtest/gtest.h>

namespace {

using Kiln::MeshFilter;
using Kiln::Vec3;

class MeshFilterTest : public testing::Test {
protected:
    // The world comes first because the two members below are references to things it creates.
    Kiln::World world{1};
    Kiln::SceneObject& object = world.CreateObject("object");
    MeshFilter& filter = object.AddComponent<MeshFilter>();
};

TEST_F(MeshFilterTest, EditingASharedMeshEditsTheFiltersOwnCopy) {
    filter.SetSharedMesh(Kiln::Primitives::Box());
    Kiln::Mesh& own = filter.EditableMesh();
    std::vector<Vec3> moved = own.Vertices();
    moved[0] += Vec3{5, 0, 0};
    own.SetVertices(moved);
    EXPECT_EQ(filter.SharedMesh().get(), &own);
    EXPECT_EQ(&filter.EditableMesh(), &own); // copied once only
    // A fresh request for the box still gives the old corner, so the edit reached the copy and not
    // the shared primitive.
    EXPECT_NE(Kiln::Primitives::Box()->Vertices()[0], moved[0]);
}

TEST_F(MeshFilterTest, AMeshHandedOverIsEditedInPlace) {
    auto built = std::make_shared<Kiln::Mesh>("Result Mesh");
    filter.SetMesh(built);
    EXPECT_EQ(&filter.EditableMesh(), built.get());
    EXPECT_EQ(filter.SharedMesh(), built);

    // A filter that was given no mesh still returns a usable, empty one.
    MeshFilter& bare = world.CreateObject("bare").AddComponent<MeshFilter>();
    EXPECT_EQ(bare.EditableMesh().VertexCount(), 0);
}

TEST_F(MeshFilterTest, CopiesShareTheMeshUntilTheyEditIt) {
    filter.SetSharedMesh(Kiln::Primitives::Sphere());
    MeshFilter& copy = *world.Copy(object).GetComponent<MeshFilter>();
    EXPECT_EQ(copy.SharedMesh(), Kiln::Primitives::Sphere());
    copy.EditableMesh().Clear();
    EXPECT_EQ(filter.SharedMesh(), Kiln::Primitives::Sphere());
    EXPECT_GT(filter.SharedMesh()->VertexCount(), 0);
}

TEST_F(MeshFilterTest, RendererBoundsAreTheMeshBoundsInTheWorld) {
    Kiln::MeshRenderer& renderer = object.AddComponent<Kiln::MeshRenderer>();
    object.Transform().SetPosition({10, 0, 0});
    EXPECT_EQ(renderer.Bounds().center, (Vec3{10, 0, 0}));
    EXPECT_EQ(renderer.Bounds().extents, (Vec3{0, 0, 0})); // no mesh yet

    filter.SetSharedMesh(Kiln::Primitives::Cylinder()); // 1 x 2 x 1
    // The half extents start at (0.5, 1, 0.5) and scaling makes them (1, 3, 0.5). The quarter turn
    // about Z then swaps X and Y, which gives (3, 1, 0.5).
    object.Transform().SetLocalScale({2, 3, 1});
    object.Transform().SetEulerAngles({0, 0, 90}); // lies on its side: its height runs along X
    const Kiln::Bounds bounds = renderer.Bounds();
    EXPECT_NEAR(bounds.center.x, 10, 1e-4f);
    EXPECT_NEAR(bounds.extents.x, 3, 1e-4f);
    EXPECT_NEAR(bounds.extents.y, 1, 1e-4f);
    EXPECT_NEAR(bounds.extents.z, 0.5f, 1e-4f);
}

} // namespace
