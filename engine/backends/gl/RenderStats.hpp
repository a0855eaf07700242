// What one rendered frame cost the device: draw calls and what they drew.
#pragma once

namespace Kiln {

struct RenderStats {
    int drawCalls = 0;
    int meshBatches = 0;     // instanced mesh draws
    int meshInstances = 0;   // objects those draws covered
    int worldQuads = 0;      // sprites, particles, line segments and world-space glyphs
    int uiQuads = 0;         // UI images and glyphs
    int debugLines = 0;      // segments of the debug lines drawn over the scene
    bool drewCamera = false; // false when the world had no active camera: only the sky and the UI
};

} // namespace Kiln
