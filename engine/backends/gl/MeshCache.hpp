// The meshes on the device: each mesh a frame draws is uploaded once (positions and normals
// interleaved, 32-bit indices) and kept while it is in use. Meshes are keyed by identity and held, so
// a key is never reused by another mesh. A mesh that can be edited in place (anything but a shared
// primitive) is checked each frame by a cheap fingerprint of its data and uploaded again when it changed.
// Meshes no frame has drawn for a while, and that nothing else holds, are let go.
#pragma once

#include "render/Mesh.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace Kiln {

struct GpuMesh {
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
};

class MeshCache {
public:
    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // The device copy of the mesh, uploaded now if needed. Its vertex array has the mesh's attributes
    // at locations 0 (position) and 1 (normal); the caller points the instance attributes.
    const GpuMesh& Get(const std::shared_ptr<const Mesh>& mesh, std::uint64_t frame);
    // Lets go of meshes unused since before `frame - keepFrames` that only the cache holds.
    void Trim(std::uint64_t frame, std::uint64_t keepFrames = 120);
    std::size_t Size() const { return _entries.size(); }

    // A fingerprint of the mesh's vertex and index data.
    static std::uint64_t Fingerprint(const Mesh& mesh);

private:
    struct Entry {
        std::shared_ptr<const Mesh> mesh;
        GpuMesh gpu;
        std::uint64_t fingerprint = 0;
        std::uint64_t lastUsed = 0;
        bool immutable = false;
    };

    static void Upload(const Mesh& mesh, GpuMesh& gpu);
    static void Release(GpuMesh& gpu);

    std::vector<Entry> _entries;
};

} // namespace Kiln
