/*
 * Builds a fixed scene straight into the given world, with the number of teeth as its only
 * variable. Solid and Widget make the repeated kinds of object, a coloured mesh and a HUD
 * rectangle, and the Build functions place them. The ground is at height 0 and the scene runs
 * along z from the camera: teeth from 1, confetti at 20, two gates at 40 and the blocks at 60.
 * References to created objects are used while further objects are added, so the world must keep
 * them valid.
 */
#include "Varnholt/Tools/RenderCheckScene.hpp"

#include "Varnholt/Tools/ToothMesh.hpp"

#include "particles/ParticleRenderer.hpp"
#include "particles/ParticleSystem.hpp"
#include "render/Camera.hpp"
#include "render/Light.hpp"
#include "render/MeshFilter.hpp"
#include "render/MeshRenderer.hpp"
#include "render/Primitives.hpp"
#include "ui/Canvas.hpp"
#include "ui/Image.hpp"
#include "ui/RectTransform.hpp"
#include "ui/TextLabel.hpp"

#include <string>

namespace Varnholt::Tools {
namespace {

using Kiln::Color;
using Kiln::Vec2;
using Kiln::Vec3;

// Position and scale are local: with a parent they count from it, as the pieces of a gate do, and
// without one they are world values.
Kiln::SceneObject& Solid(Kiln::World& world, const char* name, std::shared_ptr<const Kiln::Mesh> mesh,
                         Vec3 at, Vec3 scale, Color color, Kiln::Transform* parent = nullptr) {
    auto& object = world.CreateObject(name, parent);
    object.Transform().SetLocalPosition(at);
    object.Transform().SetLocalScale(scale);
    object.AddComponent<Kiln::MeshFilter>().SetSharedMesh(std::move(mesh));
    object.AddComponent<Kiln::MeshRenderer>().GetMaterial().color = color;
    return object;
}

Kiln::SceneObject& Widget(Kiln::World& world, const char* name, Kiln::Transform& parent, Vec2 anchor,
                          Vec2 position, Vec2 size) {
    auto& object = world.CreateObject(name, &parent);
    auto& rect = object.AddComponent<Kiln::RectTransform>();
    // Both anchors are the same point, so the rectangle does not stretch with its parent and the
    // size delta is its whole size.
    rect.SetAnchorMin(anchor);
    rect.SetAnchorMax(anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

void BuildHud(Kiln::World& world) {
    auto& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Kiln::Canvas>().SetMatchWidthOrHeight(0.5f);
    // Anchored to the middle of the edge at y 1, with an offset that leads inward from it. The
    // coin and its count use the corner {1, 1} in the same way.
    auto& bar = Widget(world, "Bar", canvas.Transform(), {0.5f, 1}, {0, -120}, {640, 44});
    bar.AddComponent<Kiln::Image>().SetColor({1, 1, 1, 0.55f});
    // As large as the bar and centred on it; only the fill amount of 0.4 makes it look partly
    // full.
    auto& fill = Widget(world, "Fill", bar.Transform(), {0.5f, 0.5f}, {0, 0}, {640, 44});
    auto& fillImage = fill.AddComponent<Kiln::Image>();
    fillImage.SetColor({0.3f, 0.8f, 0.35f, 1});
    fillImage.SetFillAmount(0.4f);
    auto& level = Widget(world, "Level", canvas.Transform(), {0.5f, 1}, {0, -200}, {400, 80});
    auto& label = level.AddComponent<Kiln::TextLabel>();
    label.SetText("LEVEL 3");
    label.SetColor(Kiln::Colors::White);
    label.SetFontSize(72);
    auto& coin = Widget(world, "Coin", canvas.Transform(), {1, 1}, {-200, -120}, {70, 70});
    coin.AddComponent<Kiln::Image>().SetSprite("coin");
    auto& coins = Widget(world, "Coins", canvas.Transform(), {1, 1}, {-100, -120}, {120, 70});
    auto& count = coins.AddComponent<Kiln::TextLabel>();
    count.SetText("125");
    count.SetColor(Kiln::Colors::White);
    count.SetFontSize(60);
}

// The pieces are children of the gate object, so `at` moves them together. The panel's centre at
// 1.5 is half its height of 3, which stands it on the ground, and the posts at 1.8 to each side
// are just beyond its half width of 1.7.
void BuildGate(Kiln::World& world, Vec3 at, const char* sign, Color color) {
    auto& gate = world.CreateObject("Gate");
    gate.Transform().SetPosition(at);
    Solid(world, "Panel", Kiln::Primitives::Box(), {0, 1.5f, 0}, {3.4f, 3, 0.15f}, color, &gate.Transform());
    Solid(world, "Post L", Kiln::Primitives::Cylinder(), {-1.8f, 1.6f, 0}, {0.2f, 1.6f, 0.2f},
          Kiln::Colors::White, &gate.Transform());
    Solid(world, "Post R", Kiln::Primitives::Cylinder(), {1.8f, 1.6f, 0}, {0.2f, 1.6f, 0.2f},
          Kiln::Colors::White, &gate.Transform());
    auto& label = world.CreateObject("Label", &gate.Transform());
    // The panel is 0.15 thick, so -0.2 puts the sign in front of its face, on the side of the
    // camera.
    label.Transform().SetLocalPosition({0, 1.6f, -0.2f});
    auto& text = label.AddComponent<Kiln::TextLabel>();
    text.SetText(sign);
    text.SetColor(Kiln::Colors::White);
    text.SetFontSize(1.6f);
}

void BuildStack(Kiln::World& world, int teeth) {
    // The player's crowd: rows of ten across the track, marching ahead of the camera.
    for (int i = 0; i < teeth; ++i) {
        // i % 10 is the column, centred by the 4.5, and the whole-number division i / 10 is the
        // row. Tooth 23 is in column 3 of row 2: x = (3 - 4.5) * 0.55 = -0.825 and z = 1 + 2 *
        // 0.55 = 2.1.
        const Vec3 at{static_cast<float>(i % 10 - 4.5f) * 0.55f, 0.3f,
                      1 + static_cast<float>(i / 10) * 0.55f};
        Solid(world, "Tooth", ToothMesh::Shared(), at, {0.45f, 0.3f, 0.45f}, {0.97f, 0.96f, 0.92f, 1});
    }
}

void BuildParticles(Kiln::World& world, Vec3 at) {
    auto& object = world.CreateObject("Confetti");
    object.Transform().SetPosition(at);
    auto& system = object.AddComponent<Kiln::ParticleSystem>();
    system.startSize = 0.25f;
    system.startLifetime = 3;
    system.startSpeed = 3;
    system.startColor = {1, 0.35f, 0.5f, 1};
    system.shape.kind = Kiln::ParticleShape::Kind::Sphere;
    object.AddComponent<Kiln::ParticleRenderer>().GetMaterial().shader = "unlit";
}

} // namespace

void BuildRenderCheckScene(Kiln::World& world, int teeth) {
    auto& camera = world.CreateObject("Camera");
    // One unit before the near end of the track, which is 140 long around z 60 and so begins at
    // -10.
    camera.Transform().SetPosition({0, 9, -11});
    camera.Transform().SetEulerAngles({35, 0, 0});
    camera.AddComponent<Kiln::Camera>().SetFieldOfView(60);
    auto& sun = world.CreateObject("Sun");
    sun.Transform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<Kiln::Light>().SetColor({1, 0.96f, 0.88f, 1});
    Solid(world, "Track", Kiln::Primitives::Box(), {0, -0.5f, 60}, {9, 1, 140}, {0.98f, 0.62f, 0.72f, 1});
    BuildStack(world, teeth);
    // At 2.3 to each side, the panels cover x from 0.6 to 4 and its mirror image, within the
    // track's half width of 4.5. Their alpha of 0.7 gives the renderer something see-through to
    // draw.
    BuildGate(world, {-2.3f, 0, 40}, "x2", {0.24f, 0.61f, 0.91f, 0.7f});
    BuildGate(world, {2.3f, 0, 40},
              "\u00F7"
              "3",
              {0.91f, 0.25f, 0.24f, 0.7f});
    const Color parts[] = {{0.55f, 0.32f, 0.2f, 1}, {1, 0.85f, 0.3f, 1}, {0.5f, 0.8f, 1, 1}};
    // Four columns by three rows. Part 7 is in column 3 of row 1, at x = 1.5 * 1.1 = 1.65 and y =
    // 0.5 + 1.05 = 1.55, with colour 7 % 3 = 1. Three colours over four columns shift the pattern
    // by one in each row.
    for (int i = 0; i < 12; ++i) {
        Solid(world, "Part", Kiln::Primitives::Box(),
              {static_cast<float>(i % 4 - 1.5f) * 1.1f, 0.5f + static_cast<float>(i / 4) * 1.05f, 60},
              {1, 1, 1}, parts[i % 3]);
    }
    BuildParticles(world, {0, 2, 20});
    BuildHud(world);
}

} // namespace Varnholt::Tools
