/*
 * Builds strokes from lists of points and checks the mesh, the colliders and the material that
 * DrawResult hands to its scene object. Result() prepares the object: filter and renderer go on
 * first, then the component, then the drawing if there are points. Nothing is built until a test
 * calls Create, with no arguments for the whole drawing or with two indices for a part. The
 * falling test also runs the engine, to see how the boxes behave as one body.
 */
#include "Quillbeam/Gameplay/Draw/DrawResult.hpp"
#include "Quillbeam/Support/PiecesEngine.hpp"
#include "physics/BoxCollider.hpp"
#include "physics/Rigidbody.hpp"

#include <gtest/gtest.h>

#include <vector>

using Quillbeam::Data::DrawMeshTemplateData;
using Quillbeam::Gameplay::Draw::DrawResult;
using Quillbeam::Helpers::PointsToMeshOptions;

namespace {

class StrokeResult : public DrawResult {
public:
    Kiln::MeshCollider* Collider() const { return meshCollider.Get(); }
};

// An arch standing on its two legs: up from (0, 0) to (0, 6), across to (10, 6), down to (10, 0), in
// steps of half a unit.
std::vector<Kiln::Vec3> Arch() {
    std::vector<Kiln::Vec3> points;
    // Half units are exact in float, so the loops end where they seem to: 12 points up, 20 across
    // and 13 down, 45 in all. Each corner is added once, by the loop that starts there.
    for (float y = 0; y < 6; y += 0.5f) {
        points.push_back({0, y, 0});
    }
    for (float x = 0; x < 10; x += 0.5f) {
        points.push_back({x, 6, 0});
    }
    for (float y = 6; y >= 0; y -= 0.5f) {
        points.push_back({10, y, 0});
    }
    return points;
}

class DrawResultTest : public ::testing::Test {
protected:
    StrokeResult& Result(const std::vector<Kiln::Vec3>& points, bool withBody = false) {
        Kiln::SceneObject& object = pieces.World().CreateObject("Stroke");
        object.SetTag("Drawing");
        if (withBody) {
            object.AddComponent<Kiln::Rigidbody>();
        }
        object.AddComponent<Kiln::MeshFilter>();
        object.AddComponent<Kiln::MeshRenderer>();
        StrokeResult& result = object.AddComponent<StrokeResult>();
        // An empty list leaves templateData unset, which is the case without a drawing; it also
        // keeps front() from being called on an empty vector.
        if (!points.empty()) {
            result.templateData =
                DrawMeshTemplateData::Create(points, PointsToMeshOptions{points.front(), 1, 1});
        }
        return result;
    }
    std::vector<Kiln::BoxCollider*> Boxes(const DrawResult& result) {
        // CollisionBoxes() is null until something was built, so call this only after a successful
        // Create.
        return result.CollisionBoxes()->GetComponents<Kiln::BoxCollider>();
    }

    PiecesTesting::PiecesEngine pieces;
};

} // namespace

TEST_F(DrawResultTest, WithoutADrawingCreateReturnsNothingAndChangesNothing) {
    StrokeResult& result = Result({});
    const auto empty = result.Create();
    EXPECT_EQ(empty.Mesh, nullptr);
    EXPECT_TRUE(empty.Points.empty());
    EXPECT_EQ(result.Create(0, 5).Mesh, nullptr);
    EXPECT_EQ(result.GetComponent<Kiln::MeshFilter>()->mesh, nullptr);
    EXPECT_EQ(result.GetComponent<Kiln::MeshCollider>(), nullptr);
    EXPECT_EQ(result.CollisionBoxes(), nullptr);
    EXPECT_EQ(result.Transform().ChildCount(), 0);
}

TEST_F(DrawResultTest, CreateGivesTheMeshToTheFilterAndOneUnitBoxColliderPerBox) {
    StrokeResult& result = Result({{2, 2, -1}, {5, 2, -1}, {5, 6, -1}});
    const auto built = result.Create();
    ASSERT_TRUE(built.Mesh);
    EXPECT_EQ(result.GetComponent<Kiln::MeshFilter>()->mesh, built.Mesh);
    // Eight vertices for each of the three points.
    EXPECT_EQ(built.Mesh->VertexCount(), 24);

    ASSERT_TRUE(result.Collider());
    EXPECT_FALSE(result.Collider()->Enabled()); // kept for its mesh; the boxes collide
    ASSERT_TRUE(result.CollisionBoxes());
    EXPECT_EQ(result.CollisionBoxes()->Tag(), "Drawing");
    const auto boxes = Boxes(result);
    ASSERT_EQ(boxes.size(), 3u);
    // Centres are measured from the first point: (5, 6, -1) less (2, 2, -1) gives (3, 4, 0).
    const Kiln::Vec3 centres[] = {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(boxes[i]->center, centres[i]);
        EXPECT_EQ(boxes[i]->size, Kiln::VecOne);
        EXPECT_TRUE(boxes[i]->IsActiveAndEnabled());
    }

    // A second full build adds another mesh collider, while the number of boxes stays at one per
    // point.
    result.Create();
    EXPECT_EQ(result.Object().GetComponents<Kiln::MeshCollider>().size(), 2u);
    EXPECT_EQ(Boxes(result).size(), 3u);
}

TEST_F(DrawResultTest, CreatingAPartRebuildsTheMeshAndFitsTheBoxesToIt) {
    StrokeResult& result = Result({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {6, 0, 0}});
    result.Create();
    // Both ends count, so this takes the points at x = 4 and x = 6: two points, 16 vertices. Their
    // boxes keep their distance from the first point of the whole drawing.
    const auto part = result.Create(2, 3);
    EXPECT_EQ(result.GetComponent<Kiln::MeshFilter>()->mesh, part.Mesh);
    EXPECT_EQ(part.Mesh->VertexCount(), 16);
    const auto boxes = Boxes(result);
    ASSERT_EQ(boxes.size(), 4u);
    EXPECT_EQ(boxes[0]->center, Kiln::Vec3(4, 0, 0));
    EXPECT_EQ(boxes[1]->center, Kiln::Vec3(6, 0, 0));
    // Boxes the part does not need stay on the object, switched off, so the list keeps its length
    // of 4.
    EXPECT_FALSE(boxes[2]->Enabled());
    EXPECT_FALSE(boxes[3]->Enabled());
    EXPECT_EQ(result.Object().GetComponents<Kiln::MeshCollider>().size(), 1u);
}

TEST_F(DrawResultTest, AFallingStrokeCollidesAsItsBoxesNotAsTheBoxAroundThem) {
    Kiln::SceneObject& ground = pieces.World().CreateObject("Ground");
    ground.Transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<Kiln::BoxCollider>().size = {100, 1, 10};
    // A block that fits under the arch: the box around the arch would land on it.
    Kiln::SceneObject& block = pieces.World().CreateObject("Block");
    block.Transform().SetPosition({5, 1, 0});
    block.AddComponent<Kiln::BoxCollider>().size = {2, 2, 2};

    StrokeResult& arch = Result(Arch(), true);
    // The lowest boxes reach half a unit below the origin, so the arch has 3.5 units to fall. One
    // box around it all would stop on the block's top at y = 2 and leave the arch at 2.5 instead
    // of 0.5.
    arch.Transform().SetPosition({0, 4, 0});
    arch.Create();
    pieces.Engine().RunSeconds(3);

    // The legs stand on the ground: their lowest boxes reach down to y = 0.
    EXPECT_NEAR(arch.Transform().Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(arch.Transform().Position().x, 0, 1e-4f);
}

TEST_F(DrawResultTest, SetResultMaterialGoesToTheMeshRenderer) {
    StrokeResult& result = Result({{0, 0, 0}});
    Kiln::Material material;
    material.SetColor("_Color", Kiln::Colors::Red);
    // Create was not called, so the material must arrive without a built mesh.
    result.SetResultMaterial(material);
    EXPECT_EQ(result.GetComponent<Kiln::MeshRenderer>()->GetMaterial().GetColor("_Color"), Kiln::Colors::Red);
}
