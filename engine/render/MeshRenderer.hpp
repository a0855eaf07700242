// Draws the mesh of the MeshFilter on the same object with its materials (one per sub-mesh; the model
// has one sub-mesh, so the first material draws the mesh and further ones are kept for the game to
// read and pick from).
#pragma once

#include "core/Bounds.hpp"
#include "render/Renderer.hpp"

namespace Kiln {

class MeshRenderer : public Renderer {
public:
    // The world-space box around the drawn mesh: the mesh's bounds taken through the object's
    // transform. Without a mesh filter or a mesh, an empty box at the object's position.
    Kiln::Bounds Bounds() const;
};

} // namespace Kiln
