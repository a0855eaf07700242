// What makes a level preview read at a small size (720x960 and up): the level's signs and badges (the
// world's texts and sprites, outside any canvas) are drawn Scale times larger and turned to face the
// overhead camera, so that a gate's number or an objective's cost is legible in a picture of the whole
// track. Only the preview's own copy of the level is changed, after its first frame, and nothing runs
// after it but the renderer.
#pragma once

#include "scene/World.hpp"

namespace Varnholt::Tools {

struct PreviewLabels {
    static constexpr float Scale = 1.5f;

    // `pitchDegrees`: how far the camera looks down.
    static void MakeReadable(Kiln::World& world, float pitchDegrees);
};

} // namespace Varnholt::Tools
