/*
 * Turns a parsed JSON value into a Mesh in three stages. The version and the required keys are
 * checked first, then each list is converted with its element types checked, and finally the Mesh
 * setters check that the lists fit together. Problems found by these checks end in Fail, which
 * puts the file name in front of the message.
 */
#include "render/MeshFile.hpp"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace Kiln {
namespace {

[[noreturn]] void Fail(std::string_view file, const std::string& message) {
    throw ContentError(std::string(file) + ": " + message);
}

// The vector type sets the required item length: Vec3 accepts only arrays of three numbers, Vec2
// only arrays of two.
template <class V>
std::vector<V> ReadVectors(const Json& json, const char* key, std::string_view file) {
    constexpr int n = V::length();
    const Json& list = json.at(key);
    if (!list.is_array()) {
        Fail(file, std::string("\"") + key + "\" must be an array");
    }
    std::vector<V> out;
    out.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& item = list[i];
        if (!item.is_array() || static_cast<int>(item.size()) != n) {
            Fail(file, std::string("\"") + key + "\"[" + std::to_string(i) + "] must be an array of " +
                           std::to_string(n) + " numbers");
        }
        V v{};
        for (int c = 0; c < n; ++c) {
            const Json& number = item[static_cast<std::size_t>(c)];
            if (!number.is_number() || !std::isfinite(number.get<double>())) {
                Fail(file, std::string("\"") + key + "\"[" + std::to_string(i) + "] holds " + number.dump() +
                               ", not a finite number");
            }
            v[c] = number.get<float>();
        }
        out.push_back(v);
    }
    return out;
}

std::vector<int> ReadTriangles(const Json& json, std::string_view file) {
    const Json& list = json.at("triangles");
    if (!list.is_array()) {
        Fail(file, "\"triangles\" must be an array");
    }
    std::vector<int> out;
    out.reserve(list.size());
    for (const Json& index : list) {
        if (!index.is_number_integer()) {
            Fail(file, "triangle index " + index.dump() + " is not a whole number");
        }
        // Read as long long so that the range is tested before narrowing: 3000000000 is refused
        // here instead of becoming some other int. Whether the index names an existing vertex is
        // left to Mesh::SetTriangles, which knows the vertex count.
        const long long value = index.get<long long>();
        if (value < 0 || value > std::numeric_limits<int>::max()) {
            Fail(file, "triangle index " + index.dump() + " is out of range");
        }
        out.push_back(static_cast<int>(value));
    }
    return out;
}

void CheckVersion(const Json& json, std::string_view file) {
    // The tests run left to right, so the version is looked up only in an object that has one.
    if (!json.is_object() || !json.contains("version") || !json["version"].is_number_integer()) {
        Fail(file, "a mesh file needs a whole-number \"version\"");
    }
    const long long version = json["version"].get<long long>();
    // With Version at 1, a file marked 2 is reported as newer and one marked 0 as not valid. This
    // comes before the key checks, so a newer file is not blamed for lacking keys.
    if (version > MeshFile::Version) {
        Fail(file, "mesh format version " + std::to_string(version) + " is newer than this program knows (" +
                       std::to_string(MeshFile::Version) + ")");
    }
    if (version < 1) {
        Fail(file, "mesh format version " + std::to_string(version) + " is not valid");
    }
    for (const char* key : {"vertices", "triangles"}) {
        if (!json.contains(key)) {
            Fail(file, std::string("missing \"") + key + "\"");
        }
    }
}

} // namespace

Mesh MeshFile::Parse(const Json& json, std::string_view file) {
    CheckVersion(json, file);
    Mesh mesh{std::string(file)};
    // The Mesh setters throw std::invalid_argument, for example for 4 triangle indices or for 5
    // normals on 6 vertices; the catch turns that into a ContentError.
    try {
        // Vertices must be set before triangles, since each index is checked against the vertices
        // already in the mesh.
        mesh.SetVertices(ReadVectors<Vec3>(json, "vertices", file));
        mesh.SetTriangles(ReadTriangles(json, file));
        // An empty list counts as present: it is accepted and no normals are computed.
        if (json.contains("normals")) {
            mesh.SetNormals(ReadVectors<Vec3>(json, "normals", file));
        } else {
            mesh.RecalculateNormals();
        }
        if (json.contains("uv")) {
            mesh.SetUv(ReadVectors<Vec2>(json, "uv", file));
        }
    } catch (const std::invalid_argument& error) {
        Fail(file, error.what());
    }
    mesh.RecalculateBounds();
    // Must follow the normals and uv, which it reads; without uv it falls back to fixed
    // perpendiculars.
    mesh.RecalculateTangents();
    return mesh;
}

} // namespace Kiln
