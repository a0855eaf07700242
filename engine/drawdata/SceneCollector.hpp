// Gathers the scene part of a frame from the render model: walks the active hierarchy once, takes the
// first active camera and light, puts every mesh renderer into the batch of its mesh and material
// kind (its colour rides along per instance), and turns sprites, particles, line renderers and world
// text labels into quads. Root canvases are handed to the UI collector instead of being walked here.
//
// Material kinds: "unlit" draws flat; every other kind is lit. A main colour with alpha below one is
// blended (and drawn after the opaque batches); alpha zero is not drawn at all.
//
// Sprites are unit quads in their object's XY plane, scaled by its transform, drawn as the world's
// sprite sheet says (see SpriteLook). World text lies in its object's XY plane, centred on it, its size in
// world units times the object's vertical scale in both directions, so glyphs keep their shape under a
// stretched parent. Each sprite and world text is noted as a world label (see WorldLabel) for the
// label layer. What lies below a root canvas is UI: its images, labels and lines are drawn by the
// UI collector, and mesh renderers there are not drawn.
#pragma once

#include "drawdata/ComponentKinds.hpp"
#include "drawdata/DrawList.hpp"
#include "drawdata/FontAtlas.hpp"
#include "scene/World.hpp"

#include <vector>

namespace Kiln {

class Camera;
class Canvas;
class Light;
class LineRenderer;
class MeshFilter;
class ParticleSystem;
class RenderSettings;

class SceneCollector {
public:
    // Fills `list` (cleared first) for a screen of `screenSize` game pixels. The root canvases met on
    // the way are left in RootCanvases(), in hierarchy order.
    void Collect(const World& world, const RenderSettings& settings, Vec2 screenSize, DrawList& list);
    const std::vector<const Canvas*>& RootCanvases() const { return _canvases; }
    // Draws through this camera while it is active and enabled (an overhead view for a preview, say);
    // otherwise, and with none set, through the first active camera of the hierarchy.
    void SetCamera(Ref<Camera> camera) { _chosenCamera = camera; }

private:
    void Visit(const SceneObject& object, DrawList& list);
    void VisitComponent(const Component& component, DrawList& list);
    void AddMesh(const Component& renderer, DrawList& list);
    void AddSprite(const Component& sprite, DrawList& list);
    void AddWorldText(const Component& label, DrawList& list);
    void NoteLabel(const SceneObject& object, std::size_t firstQuad, DrawList& list);
    void AddParticles(const ParticleSystem& system, DrawList& list) const;
    void AddLine(const LineRenderer& line, DrawList& list) const;
    void UseCamera(const Camera& camera, DrawList& list) const;
    void UseLight(const Light& light, DrawList& list);
    const MeshFilter* FilterOf(const SceneObject& object);
    const Canvas* RootCanvasOf(const SceneObject& object);

    const FontAtlas& _atlas = FontAtlas::Baked();
    ComponentKinds _kinds;
    const Camera* _camera = nullptr;
    Ref<Camera> _chosenCamera;
    bool _hasLight = false;
    std::vector<const Canvas*> _canvases;
    std::vector<const ParticleSystem*> _particleSystems; // billboards need the camera: done after the walk
    std::vector<const LineRenderer*> _lines;
    Vec2 _screenSize{1080, 1920};
};

} // namespace Kiln
