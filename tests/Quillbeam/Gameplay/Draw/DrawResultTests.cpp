#include "Quillbeam/Gameplay/Draw/DrawResult.hpp"
#include "Quillbeam/Support/PiecesEngine.hpp"
#include "physics/BoxCollider.hpp"
#include "physics/Rigidbody.hpp"
#include "physics/SphereCollider.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
    points.reserve(12);
    for (int step = 0; step < 12; ++step) {
        points.emplace_back(0, 0.5f * static_cast<float>(step), 0);
    }
    for (int step = 0; step < 20; ++step) {
        points.emplace_back(0.5f * static_cast<float>(step), 6, 0);
    }
    for (int step = 12; step >= 0; --step) {
        points.emplace_back(10, 0.5f * static_cast<float>(step), 0);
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
        if (!points.empty()) {
            result.templateData =
                DrawMeshTemplateData::Create(points, PointsToMeshOptions{points.front(), 1, 1});
        }
        return result;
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
    EXPECT_EQ(result.Transform().ChildCount(), 0);
}

TEST_F(DrawResultTest, CreateGivesTheMeshToTheFilterAndToANewMeshCollider) {
    StrokeResult& result = Result({{2, 2, -1}, {5, 2, -1}, {5, 6, -1}});
    const auto built = result.Create();
    ASSERT_TRUE(built.Mesh);
    EXPECT_EQ(result.GetComponent<Kiln::MeshFilter>()->mesh, built.Mesh);
    EXPECT_EQ(built.Mesh->VertexCount(), 24);

    Kiln::MeshCollider* first = result.Collider();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->IsActiveAndEnabled());
    EXPECT_EQ(first->SharedMesh(), built.Mesh);
    // Three boxes of 12 triangles, a bridge to the right and one upward of 8 each: all of them collide.
    ASSERT_TRUE(first->Triangles());
    EXPECT_EQ(first->Triangles()->TriangleCount(), 3u * 12u + 2u * 8u);
    EXPECT_EQ(result.Transform().ChildCount(), 0);

    // One more collider per call; the earlier one keeps the mesh it was given.
    const auto again = result.Create();
    EXPECT_EQ(result.Object().GetComponents<Kiln::MeshCollider>().size(), 2u);
    EXPECT_NE(result.Collider(), first);
    EXPECT_EQ(result.Collider()->SharedMesh(), again.Mesh);
    EXPECT_EQ(first->SharedMesh(), built.Mesh);
}

TEST_F(DrawResultTest, CreatingAPartRebuildsTheMeshAndTheColliderTakesIt) {
    StrokeResult& result = Result({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}, {6, 0, 0}});
    result.Create();
    const auto part = result.Create(2, 3);
    EXPECT_EQ(result.GetComponent<Kiln::MeshFilter>()->mesh, part.Mesh);
    EXPECT_EQ(part.Mesh->VertexCount(), 16);
    EXPECT_EQ(result.Collider()->SharedMesh(), part.Mesh);
    EXPECT_EQ(result.Collider()->Triangles()->TriangleCount(), 2u * 12u + 8u);
    EXPECT_EQ(result.Collider()->Bounds().center.x, 5) << "points 4 and 6 of the drawing";
    EXPECT_EQ(result.Object().GetComponents<Kiln::MeshCollider>().size(), 1u);
}

TEST_F(DrawResultTest, CreatingAPartBeforeCreateLeavesTheCollisionAlone) {
    StrokeResult& result = Result({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}});
    const auto part = result.Create(0, 1);
    EXPECT_EQ(result.GetComponent<Kiln::MeshFilter>()->mesh, part.Mesh);
    EXPECT_EQ(result.GetComponent<Kiln::MeshCollider>(), nullptr);
}

TEST_F(DrawResultTest, AFallingStrokeCollidesAsItsMeshNotAsTheBoxAroundIt) {
    Kiln::SceneObject& ground = pieces.World().CreateObject("Ground");
    ground.Transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<Kiln::BoxCollider>().size = {100, 1, 10};
    // A block that fits under the arch: the box around the arch would land on it.
    Kiln::SceneObject& block = pieces.World().CreateObject("Block");
    block.Transform().SetPosition({5, 1, 0});
    block.AddComponent<Kiln::BoxCollider>().size = {2, 2, 2};

    StrokeResult& arch = Result(Arch(), true);
    arch.Transform().SetPosition({0, 4, 0});
    arch.Create();
    pieces.Engine().RunSeconds(3);

    // The legs stand on the ground: their lowest boxes reach down to y = 0.
    EXPECT_NEAR(arch.Transform().Position().y, 0.5f, 0.05f);
    EXPECT_NEAR(arch.Transform().Position().x, 0, 1e-4f);
}

// A stroke with its points 3 units apart, as a canvas lays them with its default spacing: 2 of every 3
// units are bridges between the boxes. It runs down gently, then steeply (diagonal bridges), then flat.
std::vector<Kiln::Vec3> SpacedStroke() {
    std::vector<Kiln::Vec3> points{{0, 0, 0}};
    const auto step = [&](float dy, int count) {
        for (int i = 0; i < count; ++i) {
            points.push_back(points.back() + Kiln::Vec3(3, dy, 0));
        }
    };
    step(-0.6f, 4);
    step(-1.5f, 4);
    step(0, 3);
    return points;
}

// The height of the stroke's centre line at x, between the two points around it.
float CentreLineAt(const std::vector<Kiln::Vec3>& points, float x) {
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (x <= points[i].x) {
            const float t = (x - points[i - 1].x) / (points[i].x - points[i - 1].x);
            return points[i - 1].y + (points[i].y - points[i - 1].y) * t;
        }
    }
    return points.back().y;
}

TEST_F(DrawResultTest, ABallRollsAlongTheWholeStrokeBridgesIncluded) {
    const std::vector<Kiln::Vec3> points = SpacedStroke();
    StrokeResult& stroke = Result(points);
    stroke.Create();
    pieces.Engine().Physics().friction = 0.2f;
    constexpr float Radius = 0.3f;
    Kiln::SceneObject& ball = pieces.World().CreateObject("Ball");
    ball.Transform().SetPosition({0, 0.5f + Radius, 0});
    ball.AddComponent<Kiln::SphereCollider>().radius = Radius;
    auto& body = ball.AddComponent<Kiln::Rigidbody>();
    body.SetVelocity({4, 0, 0});

    // Every frame until it leaves the far end, the ball's lowest point stays on the stroke's top, which
    // runs half a unit over the centre line (within the bridges' slant); a ball that drops between two
    // points falls below it at once.
    float lowest = INFINITY;
    int frames = 0;
    while (ball.Transform().Position().x < points.back().x + 0.5f && frames < 600) {
        pieces.Engine().RunFrames(1);
        ++frames;
        const Kiln::Vec3 at = ball.Transform().Position();
        lowest = std::min(lowest, at.y - Radius - (CentreLineAt(points, at.x) + 0.5f));
        ASSERT_GT(at.y - Radius, CentreLineAt(points, at.x) + 0.5f - 0.2f)
            << "fell into the stroke at x " << at.x << " after " << frames << " frames";
    }
    EXPECT_LT(frames, 600) << "it never reached the end";
    EXPECT_LT(lowest, 0.05f) << "it rolled on the stroke, not above it";
    EXPECT_NEAR(ball.Transform().Position().z, 0, 1e-4f);
}

TEST_F(DrawResultTest, SetResultMaterialGoesToTheMeshRenderer) {
    StrokeResult& result = Result({{0, 0, 0}});
    Kiln::Material material;
    material.SetColor("_Color", Kiln::Colors::Red);
    // Create was not called, so the material must arrive without a built mesh.
    result.SetResultMaterial(material);
    EXPECT_EQ(result.GetComponent<Kiln::MeshRenderer>()->GetMaterial().GetColor("_Color"), Kiln::Colors::Red);
}
