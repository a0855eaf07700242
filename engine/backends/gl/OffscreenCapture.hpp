// Renders into a framebuffer of its own, of a set size whatever the window, and reads the pixels back:
// for screenshots, level previews and render tests. Multisampled (4x) where the device allows, resolved
// before reading. Needs a current context while it lives.
#pragma once

#include "backends/gl/CapturedImage.hpp"
#include "backends/gl/GlRenderer.hpp"
#include "backends/gl/RenderStats.hpp"

namespace Kiln {

class OffscreenCapture {
public:
    // A side below one pixel counts as one.
    OffscreenCapture(int width, int height, int samples = 4);
    ~OffscreenCapture();
    OffscreenCapture(const OffscreenCapture&) = delete;
    OffscreenCapture& operator=(const OffscreenCapture&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }

    // Draws the world into the framebuffer, for a screen of `screen` game pixels (normally the size
    // in game pixels that matches Width() x Height()), and returns what it cost.
    RenderStats Render(GlRenderer& renderer, const World& world, const RenderSettings& settings,
                       const Screen& screen);
    // With the world's own settings, and the screen that matches this capture's size.
    RenderStats Render(GlRenderer& renderer, const World& world);
    // The pixels of the last render, with full opacity.
    CapturedImage Read() const;
    // Render, read and write a PNG in one go; false when the file cannot be written.
    bool WritePng(GlRenderer& renderer, const World& world, const std::filesystem::path& file);

private:
    int _width;
    int _height;
    int _samples;
    unsigned _drawFramebuffer = 0; // multisampled (or plain when samples is 1)
    unsigned _resolveFramebuffer = 0;
    unsigned _colorBuffer = 0, _depthBuffer = 0, _resolveColor = 0;
};

} // namespace Kiln
