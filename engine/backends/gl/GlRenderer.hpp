// The OpenGL renderer: draws a world's render model and UI model into the bound framebuffer. The
// models stay the one source of truth; the renderer only reads them, each frame, in two steps:
//
//   1. gathering (no GL, the drawdata module): FrameGatherer turns the world into a DrawList of mesh
//      batches and quads, its world labels arranged under the UI (see the collectors and LabelLayer
//      for what is drawn and how);
//   2. submitting: the sky, opaque mesh batches, blended mesh batches, world quads (depth-tested, not
//      depth-writing), the debug lines when some are set (over the scene, under the UI) and UI quads
//      (in screen pixels, on top), each batch, quad pass or line pass one instanced draw.
//
// The camera's projection is the engine's own (Camera::ProjectionMatrix at the screen's aspect), so a
// point the engine projects with Camera::WorldToScreenPoint lands on the pixel where it is drawn.
// Screens are in game pixels (see Screen); the framebuffer may have any size (high-DPI windows,
// offscreen captures) and the frame is stretched onto it.
//
// Needs a current OpenGL 3.3 core or OpenGL ES 3.0 context when made, while used and when destroyed.
#pragma once

#include "backends/gl/RenderStats.hpp"
#include "core/Types.hpp"
#include "drawdata/DrawList.hpp"
#include "input/Screen.hpp"
#include "scene/World.hpp"

#include <memory>

namespace Kiln {

class Camera;
class DebugLines;
class GlDevice;
class RenderSettings;

struct FramebufferSize {
    int width = 1080;
    int height = 1920;
};

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Draws one frame of `world` for a screen of `screen` game pixels into the bound framebuffer,
    // which has `target` pixels.
    RenderStats Render(const World& world, const RenderSettings& settings, const Screen& screen,
                       FramebufferSize target);
    // The same, with the world's own render settings and screen (its systems, or the defaults).
    RenderStats Render(const World& world, FramebufferSize target);

    // The camera to draw through (see SceneCollector::SetCamera); none: the first active one.
    void SetCamera(Ref<Camera> camera);
    // Lines drawn over the scene of every frame until set again (null: none). The renderer reads them
    // at each Render; they must outlive that use.
    void SetDebugLines(const DebugLines* lines);
    // Distance haze into the horizon colour (on by default); off for views that see everything at once.
    void SetHaze(bool on);

    // Gathering alone, for benchmarks and tests: what the next submit would draw.
    const DrawList& Gather(const World& world, const RenderSettings& settings, const Screen& screen);
    // Submitting what Gather left.
    RenderStats Submit(FramebufferSize target);

private:
    std::unique_ptr<GlDevice> _device;
};

} // namespace Kiln
