// Everything one frame draws, gathered from the render and UI models by the collectors before any GL
// call: the camera, the light, the sky, mesh batches, world quads and UI quads. It is plain data, so
// the gathering is tested and measured without a device. Lists keep their storage from frame to frame.
// A device draws them in this order: sky, opaque then blended batches, world quads, UI quads, and the
// world quads meant to lie over the UI.
//
// This module (drawdata) is the GPU-free half of drawing: the collectors, the draw list, text layout on
// the baked font atlas, line quads and how sprites are drawn. It sees the render, UI and particle models and
// no graphics API; a device backend (backends/gl) only uploads what it gathers and draws it.
#pragma once

#include "core/Types.hpp"
#include "drawdata/MeshBatch.hpp"
#include "drawdata/QuadInstance.hpp"
#include "drawdata/WorldLabel.hpp"

#include <vector>

namespace Kiln {

class SpriteSheet;

struct DrawList {
    Vec2 screenSize{1080, 1920}; // game pixels

    bool hasCamera = false;
    Mat4 view{1.0f};
    Mat4 projection{1.0f};
    Vec3 cameraPosition{0, 0, 0};
    Vec3 cameraRight{1, 0, 0};
    Vec3 cameraUp{0, 1, 0};

    Vec3 toLight{0, 1, 0};         // unit vector toward the light
    Vec3 lightColor{1, 1, 1};      // colour times intensity
    Vec4 skyBottom{1, 1, 1, 1};    // "_SkyColor1"
    Vec4 skyTop{0.5f, 0.7f, 1, 1}; // "_SkyColor2"

    std::vector<MeshBatch> batches; // only the first batchCount are in use this frame
    int batchCount = 0;
    std::vector<QuadInstance> worldQuads;
    std::vector<QuadInstance> uiQuads;
    std::vector<WorldLabel> worldLabels; // the labels among the world quads, in hierarchy order
    std::vector<UiRect> uiRects;         // every drawn UI image and text, in draw order
    // World quads drawn last, after the UI, with the scene's camera and no depth test.
    std::vector<QuadInstance> overUiQuads;
    const SpriteSheet* sprites = nullptr; // the sheet whose picture the frame's picture quads sample

    // Empties the lists for a new frame without giving back their storage.
    void Clear();
    // The batch of this key, made (or reused) when the frame has none yet.
    MeshBatch& BatchFor(const MeshBatchKey& key);
    int InstanceCount() const;
};

} // namespace Kiln
