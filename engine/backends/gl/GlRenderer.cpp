/*
 * Passes the renderer's calls on to the one GlDevice it owns, which keeps the gathered draw list
 * between Gather and Submit.
 */
#include "backends/gl/GlRenderer.hpp"

#include "backends/gl/GlDevice.hpp"
#include "render/Camera.hpp"
#include "render/RenderSettings.hpp"
#include "render/ScreenSize.hpp"

namespace Kiln {

GlRenderer::GlRenderer() : _device(std::make_unique<GlDevice>()) {}

// Defaulted here, where GlDevice is a complete type: unique_ptr cannot delete a type that is only
// declared.
GlRenderer::~GlRenderer() = default;

const DrawList& GlRenderer::Gather(const World& world, const RenderSettings& settings, const Screen& screen) {
    return _device->Gather(world, settings, screen.Size());
}

void GlRenderer::SetCamera(Ref<Camera> camera) {
    _device->SetCamera(camera);
}

void GlRenderer::SetDebugLines(const DebugLines* lines) {
    _device->SetDebugLines(lines);
}

void GlRenderer::SetHaze(bool on) {
    _device->SetHaze(on);
}

RenderStats GlRenderer::Submit(FramebufferSize target) {
    return _device->Submit(target.width, target.height);
}

RenderStats GlRenderer::Render(const World& world, const RenderSettings& settings, const Screen& screen,
                               FramebufferSize target) {
    // Must come first, since Submit draws the list this leaves in the device.
    Gather(world, settings, screen);
    return Submit(target);
}

RenderStats GlRenderer::Render(const World& world, FramebufferSize target) {
    // Static, so the fallback is built once and shared by later calls for worlds with no
    // RenderSettings system.
    static const RenderSettings defaults;
    const RenderSettings* settings = world.System<RenderSettings>();
    return Render(world, settings ? *settings : defaults, CurrentScreen(world), target);
}

} // namespace Kiln
