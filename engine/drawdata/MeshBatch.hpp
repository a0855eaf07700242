// All objects drawn with one mesh and one kind of material: one instanced draw. A batch lives from frame
// to frame so that its instance list keeps its storage; an empty batch draws nothing.
#pragma once

#include "drawdata/MeshInstance.hpp"
#include "render/Mesh.hpp"

#include <memory>
#include <vector>

namespace Kiln {

enum class MeshShading { Lit, Unlit };

struct MeshBatchKey {
    const Mesh* mesh = nullptr;
    MeshShading shading = MeshShading::Lit;
    bool transparent = false; // blended over what is behind, drawn after every opaque batch
    bool mirrored = false;    // a negative scale turns the winding over

    friend bool operator==(const MeshBatchKey&, const MeshBatchKey&) = default;
};

struct MeshBatch {
    MeshBatchKey key;
    std::shared_ptr<const Mesh> mesh; // keeps the keyed mesh alive while the frame is drawn
    std::vector<MeshInstance> instances;
};

} // namespace Kiln
