// What a frame gathers from the models, without a device.
#include "drawdata/DrawList.hpp"
#include "drawdata/SceneCollector.hpp"
#include "drawdata/UiCollector.hpp"
#include "particles/ParticleRenderer.hpp"
#include "particles/ParticleSystem.hpp"
#include "render/Camera.hpp"
#include "render/LineRenderer.hpp"
#include "render/MeshFilter.hpp"
#include "render/MeshRenderer.hpp"
#include "render/Primitives.hpp"
#include "render/RenderSettings.hpp"
#include "render/SpriteRenderer.hpp"
#include "render/SpriteSheet.hpp"
#include "ui/Canvas.hpp"
#include "ui/Image.hpp"
#include "ui/RectTransform.hpp"

#include <gtest/gtest.h>

namespace {

using Kiln::Vec3;

// A world with one camera, and two collectors that write into one draw list. A test adds objects,
// calls Gather and reads the list; later calls in the same test reuse the collectors and the list.
class CollectorTest : public testing::Test {
protected:
    // Builds an object with a mesh and its own material settings. The mesh may be null, which one
    // test uses, and the object is returned so that a test can move, disable or hide it.
    Kiln::SceneObject& Mesh(std::shared_ptr<const Kiln::Mesh> mesh, Kiln::Color color,
                            const char* shader = "lit", Kiln::Transform* parent = nullptr) {
        auto& object = world.CreateObject("mesh", parent);
        object.AddComponent<Kiln::MeshFilter>().SetSharedMesh(std::move(mesh));
        auto& material = object.AddComponent<Kiln::MeshRenderer>().GetMaterial();
        material.color = color;
        material.shader = shader;
        return object;
    }

    const Kiln::DrawList& Gather() {
        // The scene pass has to come first, since the UI pass takes its canvases from
        // scene.RootCanvases(). The size is that of an upright screen, and both the camera's
        // aspect and the canvas positions below depend on it.
        scene.Collect(world, settings, {1080, 1920}, list);
        ui.Collect(scene.RootCanvases(), list);
        return list;
    }

    // Gives the size of the first batch with this mesh and transparency, or 0 if there is none.
    // Shader and mirroring are not compared, so where several batches match, the order of creation
    // decides which one is counted. Only the first batchCount entries are looked at.
    int BatchSize(const Kiln::Mesh* mesh, bool transparent) const {
        for (int i = 0; i < list.batchCount; ++i) {
            const auto& b = list.batches[static_cast<std::size_t>(i)];
            if (b.key.mesh == mesh && b.key.transparent == transparent) {
                return static_cast<int>(b.instances.size());
            }
        }
        return 0;
    }

    Kiln::World world{1};
    Kiln::RenderSettings settings;
    Kiln::SceneCollector scene;
    Kiln::UiCollector ui;
    Kiln::DrawList list;
    // Created from world in its initialiser, so it must stay declared after world: members are
    // initialised in the order of their declaration.
    Kiln::Camera& camera = world.CreateObject("camera").AddComponent<Kiln::Camera>();
};

TEST_F(CollectorTest, ObjectsShareABatchByMeshAndMaterialKindAndCarryTheirOwnColour) {
    const auto box = Kiln::Primitives::Box().get();
    const auto sphere = Kiln::Primitives::Sphere().get();
    Mesh(Kiln::Primitives::Box(), {1, 0, 0, 1});
    Mesh(Kiln::Primitives::Box(), {0, 1, 0, 1});
    Mesh(Kiln::Primitives::Box(), {0, 0, 1, 0.5f});       // blended: a batch of its own
    Mesh(Kiln::Primitives::Box(), {0, 0, 1, 1}, "unlit"); // another kind
    Mesh(Kiln::Primitives::Sphere(), {1, 1, 1, 1});
    Mesh(Kiln::Primitives::Sphere(), {1, 1, 1, 0});                                    // invisible: not drawn
    Mesh(Kiln::Primitives::Box(), {1, 1, 1, 1}).Transform().SetLocalScale({-1, 1, 1}); // mirrored
    Gather();
    // The five are the lit opaque boxes, the blended box, the unlit box, the opaque sphere and the
    // mirrored box. A negative scale turns the triangles' winding round, so the mirrored box
    // cannot share a batch with the others.
    EXPECT_EQ(list.batchCount, 5);
    EXPECT_EQ(BatchSize(box, false), 2); // the two lit, opaque, unmirrored boxes
    EXPECT_EQ(BatchSize(box, true), 1);
    EXPECT_EQ(BatchSize(sphere, false), 1);
    // The first batch belongs to the first object created, and its instances keep the order of
    // creation.
    const auto& first = list.batches[0];
    ASSERT_EQ(first.instances.size(), 2u);
    EXPECT_EQ(first.instances[0].color, Kiln::Vec4(1, 0, 0, 1));
    EXPECT_EQ(first.instances[1].color, Kiln::Vec4(0, 1, 0, 1));
}

TEST_F(CollectorTest, InactiveObjectsDisabledRenderersAndMissingMeshesAreLeftOut) {
    auto& parent = Mesh(Kiln::Primitives::Box(), {1, 1, 1, 1});
    Mesh(Kiln::Primitives::Box(), {1, 1, 1, 1}, "lit", &parent.Transform());
    Mesh(Kiln::Primitives::Box(), {1, 1, 1, 1}).GetComponent<Kiln::MeshRenderer>()->SetEnabled(false);
    Mesh(nullptr, {1, 1, 1, 1});
    Gather();
    // The parent and its child; the disabled renderer and the object without a mesh add nothing.
    EXPECT_EQ(list.InstanceCount(), 2);
    parent.SetActive(false); // hides its child too
    Gather();
    EXPECT_EQ(list.InstanceCount(), 0);
}

TEST_F(CollectorTest, AFrameReusesItsStorage) {
    for (int i = 0; i < 100; ++i) {
        Mesh(Kiln::Primitives::Capsule(), {1, 1, 1, 1});
    }
    Gather();
    // If the second Gather had to allocate a larger or new array, this address would be expected
    // to change.
    const auto* storage = list.batches[0].instances.data();
    Gather();
    EXPECT_EQ(list.batches[0].instances.data(), storage);
    // Still 100 and not 200: the second frame replaces the first one's instances instead of adding
    // to them.
    EXPECT_EQ(list.InstanceCount(), 100);
}

TEST_F(CollectorTest, TheCameraLightAndSkyComeFromTheWorld) {
    camera.Transform().SetPosition({1, 2, 3});
    settings.SkyMaterial().SetColor(Kiln::RenderSettings::SkyTopColor, {0.1f, 0.2f, 0.3f, 1});
    Gather();
    ASSERT_TRUE(list.hasCamera);
    EXPECT_EQ(list.cameraPosition, Vec3(1, 2, 3));
    // The aspect is width over height, 0.5625 for this screen.
    EXPECT_EQ(list.projection, camera.ProjectionMatrix(1080.0f / 1920.0f));
    EXPECT_EQ(list.skyTop, Kiln::Vec4(0.1f, 0.2f, 0.3f, 1));
    // This is the world's only camera, so nothing can take its place.
    camera.SetEnabled(false);
    Gather();
    EXPECT_FALSE(list.hasCamera);
}

TEST_F(CollectorTest, AChosenCameraWinsWhileItIsActive) {
    auto& overhead = world.CreateObject("overhead").AddComponent<Kiln::Camera>();
    overhead.Transform().SetPosition({0, 50, 0});
    scene.SetCamera(&overhead);
    Gather();
    EXPECT_EQ(list.cameraPosition, Vec3(0, 50, 0));
    overhead.Object().SetActive(false);
    Gather();
    EXPECT_EQ(list.cameraPosition, Vec3(0, 0, 0)) << "back to the first active camera";
    // Made active again before it is destroyed, so that the fallback checked next comes from the
    // destruction and not from the object being inactive. The collector still has this camera as
    // its choice and must not use it once it is gone.
    overhead.Object().SetActive(true);
    world.Destroy(overhead.Object());
    world.FlushDestroyed();
    Gather();
    EXPECT_EQ(list.cameraPosition, Vec3(0, 0, 0));
}

TEST_F(CollectorTest, ParticlesBecomeCameraFacingQuadsTintedByTheirColour) {
    auto& object = world.CreateObject("sparks");
    object.Transform().SetPosition({0, 5, 0});
    auto& system = object.AddComponent<Kiln::ParticleSystem>();
    // Keeps the system from starting by itself, so the seven particles emitted below are the only
    // ones.
    system.playOnAwake = false;
    system.startColor = {1, 0.5f, 0, 1};
    system.startSize = 0.4f;
    object.AddComponent<Kiln::ParticleRenderer>().GetMaterial().color = {1, 1, 1, 0.5f};
    system.Emit(7);
    // With a turned camera, quads lined up with the world's axes would fail the check of axisX.
    camera.Transform().SetEulerAngles({30, 20, 0});
    Gather();
    ASSERT_EQ(list.worldQuads.size(), 7u);
    const auto& q = list.worldQuads.front();
    EXPECT_NEAR(glm::dot(glm::normalize(q.axisX), camera.Transform().Right()), 1, 1e-5f);
    // The axes reach from the centre to the edge, so a size of 0.4 gives a length of 0.2.
    EXPECT_NEAR(glm::length(q.axisY), 0.2f, 1e-5f);
    // The particle's colour times the material's: only the material's alpha of 0.5 changes it.
    EXPECT_EQ(q.color, Kiln::Vec4(1, 0.5f, 0, 0.5f));
    EXPECT_GT(q.center.y, 4); // local space, placed through the object
}

TEST_F(CollectorTest, ParticlesMeantOverTheUiGoToTheListDrawnAfterIt) {
    const auto makeSparks = [&](bool overUi, int count) {
        auto& object = world.CreateObject(overUi ? "confetti" : "sparks");
        auto& system = object.AddComponent<Kiln::ParticleSystem>();
        system.playOnAwake = false;
        object.AddComponent<Kiln::ParticleRenderer>().drawOverUi = overUi;
        system.Emit(count);
    };
    // The particles for over the UI are made first, so the split cannot come from the order of
    // creation.
    makeSparks(true, 5);
    makeSparks(false, 2);
    auto& canvas = world.CreateObject("canvas");
    canvas.AddComponent<Kiln::Canvas>();
    auto& dimming = world.CreateObject("dimming", &canvas.Transform());
    dimming.AddComponent<Kiln::RectTransform>().SetSizeDelta({1080, 1920});
    dimming.AddComponent<Kiln::Image>().SetColor({0, 0, 0, 0.6f});
    Gather();
    EXPECT_EQ(list.overUiQuads.size(), 5u);
    EXPECT_EQ(list.worldQuads.size(), 2u) << "other particles stay with the scene, under the UI";
    EXPECT_EQ(list.uiQuads.size(), 1u);
    list.Clear();
    EXPECT_TRUE(list.overUiQuads.empty());
}

// Three points give two segments and one joint, in the order segment, joint, segment.
TEST_F(CollectorTest, LinesGiveOneQuadPerSegmentAndARoundJointBetween) {
    auto& line = world.CreateObject("line").AddComponent<Kiln::LineRenderer>();
    const Vec3 points[] = {{0, 0, 5}, {2, 0, 5}, {2, 2, 5}};
    line.SetPositions(points);
    line.SetWidth(0.5f);
    Gather();
    ASSERT_EQ(list.worldQuads.size(), 3u);
    // The middle of the first segment, from {0, 0, 5} to {2, 0, 5}. Its axisY is half the width of
    // 0.5.
    EXPECT_EQ(list.worldQuads[0].center, Vec3(1, 0, 5));
    EXPECT_NEAR(glm::length(list.worldQuads[0].axisY), 0.25f, 1e-5f);
    // The joint is a disc on the point that the two segments share.
    EXPECT_EQ(list.worldQuads[1].center, Vec3(2, 0, 5));
    EXPECT_EQ(list.worldQuads[1].params.x, static_cast<float>(Kiln::QuadShape::Disc));
}

TEST_F(CollectorTest, CanvasesDrawInSortingOrderAndTheirObjectsAreNotSceneObjects) {
    const auto makeCanvas = [&](int order, Kiln::Color color) {
        auto& canvas = world.CreateObject("canvas");
        canvas.AddComponent<Kiln::Canvas>().SetSortingOrder(order);
        auto& panel = world.CreateObject("panel", &canvas.Transform());
        panel.AddComponent<Kiln::RectTransform>().SetSizeDelta({100, 50});
        panel.AddComponent<Kiln::Image>().SetColor(color);
        // A mesh placed under the canvas on purpose, to show that the scene pass leaves it out.
        Mesh(Kiln::Primitives::Box(), {1, 1, 1, 1}, "lit", &canvas.Transform());
    };
    // The canvas with the higher order is made first, so drawing by creation would put the colours
    // the wrong way round.
    makeCanvas(5, {1, 0, 0, 1});
    makeCanvas(-1, {0, 1, 0, 1});
    world.CreateObject("sprite").AddComponent<Kiln::SpriteRenderer>();
    Gather();
    ASSERT_EQ(list.uiQuads.size(), 2u);
    EXPECT_EQ(list.uiQuads[0].color, Kiln::Vec4(0, 1, 0, 1));
    EXPECT_EQ(list.uiQuads[1].color, Kiln::Vec4(1, 0, 0, 1));
    // A panel with no offset sits in the middle of the canvas: 1080 / 2 and 1920 / 2. Half its
    // width of 100 is the 50 checked next.
    EXPECT_EQ(list.uiQuads[0].center, Vec3(540, 960, 0)); // screen pixels
    EXPECT_NEAR(list.uiQuads[0].axisX.x, 50, 1e-3f);
    EXPECT_EQ(list.InstanceCount(), 0) << "meshes under a canvas are UI, not scene";
    // The sprite object has no canvas above it, so it goes to the world's quads.
    ASSERT_EQ(list.worldQuads.size(), 1u);
    EXPECT_EQ(list.worldQuads[0].params.x, static_cast<float>(Kiln::QuadShape::Rectangle));
}

// The world's sprite sheet says how each name is drawn: a region reads its corner of the picture (its
// top row at the quad's top), a shape is drawn by the shader; no name, or one the sheet lacks, is a
// plain rectangle.
TEST_F(CollectorTest, SpritesAreDrawnAsTheWorldsSheetSays) {
    // Four bytes for each of the 8 by 4 pixels. Their content plays no part, as only the quads are
    // checked.
    static const std::uint8_t pixels[8 * 4 * 4] = {};
    // The region is given by two corners in pixels, {2, 1} and {6, 3}. Divided by the sheet's 8 by
    // 4, u runs from 0.25 to 0.75 and v from 0.25 to 0.75. The expected uvRect holds the larger v
    // first, which puts the region's top row at the top of the quad.
    const Kiln::Sprite sprites[] = {{"mark", Kiln::SpriteShape::Region, 0, {2, 1, 6, 3}},
                                    {"panel", Kiln::SpriteShape::RoundedRectangle, 0.4f, {}},
                                    {"dot", Kiln::SpriteShape::Disc, 0, {}}};
    Kiln::SpriteSheet sheet(8, 4, pixels, sprites);
    world.SetSystem<Kiln::SpriteSheet>(&sheet);
    const struct {
        const char* sprite;
        Kiln::QuadShape shape;
        float corner;
        Kiln::Vec4 uv;
    } rows[] = {{"mark", Kiln::QuadShape::Picture, 0, {0.25f, 0.75f, 0.75f, 0.25f}},
                {"panel", Kiln::QuadShape::RoundedRectangle, 0.4f, {0, 0, 1, 1}},
                {"dot", Kiln::QuadShape::Disc, 0, {0, 0, 1, 1}},
                {"", Kiln::QuadShape::Rectangle, 0, {0, 0, 1, 1}},
                {"elsewhere", Kiln::QuadShape::Rectangle, 0, {0, 0, 1, 1}}};
    auto& canvas = world.CreateObject("canvas");
    canvas.AddComponent<Kiln::Canvas>();
    // Each name is used once as a sprite in the world and once as an image on the canvas. Both are
    // made in row order, so quad i of either list belongs to row i.
    for (const auto& row : rows) {
        world.CreateObject(row.sprite).AddComponent<Kiln::SpriteRenderer>().SetSprite(row.sprite);
        auto& image = world.CreateObject(row.sprite, &canvas.Transform());
        image.AddComponent<Kiln::RectTransform>().SetSizeDelta({10, 10});
        image.AddComponent<Kiln::Image>().SetSprite(row.sprite);
    }
    Gather();
    // Must hold before the loop below, which indexes both lists by row.
    ASSERT_EQ(list.worldQuads.size(), std::size(rows));
    ASSERT_EQ(list.uiQuads.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        for (const auto* quads : {&list.worldQuads, &list.uiQuads}) {
            const Kiln::QuadInstance& quad = (*quads)[i];
            EXPECT_EQ(quad.params.x, static_cast<float>(rows[i].shape)) << rows[i].sprite;
            EXPECT_EQ(quad.params.y, rows[i].corner) << rows[i].sprite;
            EXPECT_EQ(quad.uvRect, rows[i].uv) << rows[i].sprite;
        }
    }
    // The list also carries the sheet itself, so that whoever draws it can find the picture the
    // uvRects refer to.
    EXPECT_EQ(list.sprites, &sheet);
}

} // namespace
