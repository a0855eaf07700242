/*
 * Finds or makes the device copy of a mesh and refills it when the mesh's data changes. Get
 * searches the entries by pointer: a new mesh is fingerprinted and uploaded, a known editable one
 * is hashed again on its first use in a frame. Trim releases the GL objects of idle entries and
 * the destructor those of the rest, so both need the context current. The frame numbers given to
 * Get and Trim must come from one rising counter.
 */
#include "backends/gl/MeshCache.hpp"

#include "backends/gl/GlApi.hpp"
#include "render/Primitives.hpp"

#include <algorithm>
#include <cstring>

namespace Kiln {
namespace {

constexpr std::uint64_t FnvOffset = 1469598103934665603ull;
constexpr std::uint64_t FnvPrime = 1099511628211ull;

// A remainder of one to three bytes would be left out; the arrays hashed here hold 4-byte floats
// and ints, so none occurs.
std::uint64_t Mix(std::uint64_t hash, const void* data, std::size_t bytes) {
    // Word-wise FNV: quick enough to run over every editable mesh each frame.
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i + 4 <= bytes; i += 4) {
        std::uint32_t word;
        std::memcpy(&word, p + i, 4);
        hash = (hash ^ word) * FnvPrime;
    }
    return hash;
}

// Compares addresses, not contents: a copy of a primitive counts as editable.
bool IsSharedPrimitive(const Mesh* mesh) {
    for (std::size_t i = 0; i < Primitives::Names.size(); ++i) {
        if (Primitives::Get(static_cast<PrimitiveShape>(i)).get() == mesh) {
            return true;
        }
    }
    return false;
}

} // namespace

MeshCache::~MeshCache() {
    for (Entry& entry : _entries) {
        Release(entry.gpu);
    }
}

std::uint64_t MeshCache::Fingerprint(const Mesh& mesh) {
    std::uint64_t hash = FnvOffset;
    hash = Mix(hash, mesh.Vertices().data(), mesh.Vertices().size() * sizeof(Vec3));
    hash = Mix(hash, mesh.Normals().data(), mesh.Normals().size() * sizeof(Vec3));
    hash = Mix(hash, mesh.Triangles().data(), mesh.Triangles().size() * sizeof(int));
    return (hash ^ mesh.Vertices().size()) * FnvPrime;
}

// The result refers into the entry vector, so a later Get that adds a mesh, or a Trim, can leave
// it dangling.
const GpuMesh& MeshCache::Get(const std::shared_ptr<const Mesh>& mesh, std::uint64_t frame) {
    auto it = std::find_if(_entries.begin(), _entries.end(),
                           [&](const Entry& e) { return e.mesh.get() == mesh.get(); });
    if (it == _entries.end()) {
        Entry entry;
        entry.mesh = mesh;
        entry.immutable = IsSharedPrimitive(mesh.get());
        entry.fingerprint = Fingerprint(*mesh);
        Upload(*mesh, entry.gpu);
        _entries.push_back(entry);
        it = _entries.end() - 1;
    } else if (!it->immutable && it->lastUsed != frame) {
        // lastUsed still holds the previous use here. A second Get in the same frame skips the
        // hashing, so an edit made between the two is picked up only in a later frame.
        const std::uint64_t now = Fingerprint(*mesh);
        if (now != it->fingerprint) {
            it->fingerprint = now;
            Upload(*mesh, it->gpu);
        }
    }
    it->lastUsed = frame;
    return it->gpu;
}

void MeshCache::Trim(std::uint64_t frame, std::uint64_t keepFrames) {
    for (std::size_t i = 0; i < _entries.size();) {
        Entry& e = _entries[i];
        // A count of one means only this entry holds the mesh. With 120 frames kept, a mesh last
        // used in frame 100 can go from frame 221 on.
        if (e.mesh.use_count() == 1 && e.lastUsed + keepFrames < frame) {
            Release(e.gpu);
            // The last entry fills the gap and i stays put, so the entry moved here is tested
            // next.
            _entries[i] = std::move(_entries.back());
            _entries.pop_back();
        } else {
            ++i;
        }
    }
}

void MeshCache::Upload(const Mesh& mesh, GpuMesh& gpu) {
    if (!gpu.vertexArray) {
        glGenVertexArrays(1, &gpu.vertexArray);
        glGenBuffers(1, &gpu.vertexBuffer);
        glGenBuffers(1, &gpu.indexBuffer);
    }
    const auto& positions = mesh.Vertices();
    Mesh withNormals;
    const std::vector<Vec3>* normals = &mesh.Normals();
    if (normals->size() != positions.size()) {
        withNormals = mesh; // a mesh without normals is shaded by its faces' average
        withNormals.RecalculateNormals();
        normals = &withNormals.Normals();
    }
    std::vector<float> interleaved;
    interleaved.reserve(positions.size() * 6);
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const Vec3& p = positions[i];
        const Vec3& n = (*normals)[i];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    glBindVertexArray(gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // A vertex takes 24 bytes, its normal starting at byte 12. The call also records the array
    // buffer bound at this moment.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    // The index buffer binding is part of the bound vertex array, so it has to be made before the
    // array is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
    const auto& triangles = mesh.Triangles();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(int)),
                 triangles.data(), GL_STATIC_DRAW);
    gpu.indexCount = static_cast<int>(triangles.size());
    glBindVertexArray(0);
}

void MeshCache::Release(GpuMesh& gpu) {
    if (gpu.vertexArray) {
        glDeleteVertexArrays(1, &gpu.vertexArray);
        glDeleteBuffers(1, &gpu.vertexBuffer);
        glDeleteBuffers(1, &gpu.indexBuffer);
    }
    gpu = {};
}

} // namespace Kiln
