// The tooth shape of the game: a molar with four cusps on a slightly dipped crown, a waist at the neck
// and two roots. It fills the same box as the Capsule primitive (diameter 1, y from -1 to 1), so a tooth
// drawn with it keeps the size its template gives. Smooth normals, bounds and tangents like every
// primitive; it needs no device. The game's teeth use the content mesh Meshes/Tooth; this one is
// the render check's, whose scene is built without content.
#pragma once

#include "render/Mesh.hpp"

#include <memory>

namespace Varnholt::Tools {

class ToothMesh {
public:
    static constexpr const char* Name = "Tooth";

    static Kiln::Mesh Generate();
    // Made once and shared, like the primitives.
    static std::shared_ptr<const Kiln::Mesh> Shared();
};

} // namespace Varnholt::Tools
