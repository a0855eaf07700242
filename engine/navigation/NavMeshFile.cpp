/*
 * Reads a navigation mesh from JSON into walkable triangles and refuses malformed input by
 * throwing ContentError with the file name in front. Parse runs the header check first, because it
 * then indexes keys that this check has proved to exist, and goes on to read vertices, indices and
 * areas. These steps judge only shape and number type; whether the triangles make sense is left to
 * a trial NavMesh::Build at the end.
 */
#include "navigation/NavMeshFile.hpp"

#include "navigation/NavMesh.hpp"

#include <cmath>
#include <limits>
#include <string>

namespace Kiln {
namespace {

[[noreturn]] void Fail(std::string_view file, const std::string& message) {
    throw ContentError(std::string(file) + ": " + message);
}

void CheckHeader(const Json& json, std::string_view file) {
    if (!json.is_object() || !json.contains("version") || !json["version"].is_number_integer()) {
        Fail(file, "a navigation mesh file needs a whole-number \"version\"");
    }
    // The version is judged before the keys, so a file of a later format is reported as such and
    // not as holding an unknown key.
    const long long version = json["version"].get<long long>();
    if (version < 1 || version > NavMeshFile::Version) {
        Fail(file, "navigation mesh format version " + std::to_string(version) +
                       " is not one this program reads (1 to " + std::to_string(NavMeshFile::Version) + ")");
    }
    for (const auto& [key, value] : json.items()) {
        if (key != "version" && key != "vertices" && key != "triangles" && key != "areas") {
            Fail(file, "unknown key \"" + key + "\"");
        }
    }
    // Only the required keys are tested here; "areas" may be missing, so Parse checks it.
    for (const char* key : {"vertices", "triangles"}) {
        if (!json.contains(key) || !json[key].is_array()) {
            Fail(file, std::string("\"") + key + "\" must be an array");
        }
    }
}

std::vector<Vec3> ReadVertices(const Json& list, std::string_view file) {
    std::vector<Vec3> out;
    out.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& item = list[i];
        if (!item.is_array() || item.size() != 3) {
            Fail(file, "\"vertices\"[" + std::to_string(i) + "] must be an array of 3 numbers");
        }
        Vec3 v{};
        for (std::size_t c = 0; c < 3; ++c) {
            if (!item[c].is_number() || !std::isfinite(item[c].get<double>())) {
                Fail(file, "\"vertices\"[" + std::to_string(i) + "] holds " + item[c].dump() +
                               ", not a finite number");
            }
            v[static_cast<int>(c)] = item[c].get<float>();
        }
        out.push_back(v);
    }
    return out;
}

std::vector<int> ReadIndices(const Json& list, const char* key, std::string_view file) {
    std::vector<int> out;
    out.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& value = list[i];
        // The range is tested before narrowing: 3000000000 exceeds the largest int and is refused
        // instead of being cast. Small negative numbers pass here and are left to NavMesh::Build.
        if (!value.is_number_integer() || value.get<long long>() < std::numeric_limits<int>::min() ||
            value.get<long long>() > std::numeric_limits<int>::max()) {
            Fail(file, std::string("\"") + key + "\"[" + std::to_string(i) + "] holds " + value.dump() +
                           ", not a whole number");
        }
        out.push_back(static_cast<int>(value.get<long long>()));
    }
    return out;
}

} // namespace

WalkableTriangles NavMeshFile::Parse(const Json& json, std::string_view file) {
    CheckHeader(json, file);
    WalkableTriangles triangles;
    triangles.vertices = ReadVertices(json["vertices"], file);
    triangles.indices = ReadIndices(json["triangles"], "triangles", file);
    if (json.contains("areas")) {
        if (!json["areas"].is_array()) {
            Fail(file, "\"areas\" must be an array");
        }
        triangles.areas = ReadIndices(json["areas"], "areas", file);
    } else {
        // One zero per triangle keeps the areas parallel to the triangles, so the indices must
        // have been read by now.
        triangles.areas.assign(static_cast<std::size_t>(triangles.TriangleCount()), 0);
    }
    // The built mesh is dropped, because NavigationSystem joins the triangles of its sources and
    // builds again.
    NavMesh::Build(triangles, file); // refuses bad geometry now, at load
    return triangles;
}

} // namespace Kiln
