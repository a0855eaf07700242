/*
 * Turns the bytes of a glTF document into one Mesh. Import parses the document, picks a mesh and
 * the places where the scene puts it, and reads that mesh once into a MergedMesh. For each
 * placement it then shapes a copy by morph weights, moves it into our space and appends it to a
 * running total, from which BuildMesh makes the result. The rule that holds the steps together is
 * that normals, uv and morph displacements stay as long as the positions, so one vertex number
 * fits every list. A fault on the way is thrown as a ContentError, so no partial mesh is returned.
 */
#include "assets/GltfImport.hpp"

#include "assets/GlbContainer.hpp"
#include "assets/GltfAccessor.hpp"
#include "assets/TinyGltf.hpp"
#include "core/Log.hpp"
#include "scene/FieldJson.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Kiln {
namespace {

constexpr std::string_view BinaryExtension = ".glb";
constexpr std::string_view TextExtension = ".gltf";

// Some callers pass a longer place than the file name: ReadMesh's "a.glb: mesh 0" gives "a.glb:
// mesh 0: it has no primitives".
[[noreturn]] void Fail(std::string_view file, const std::string& message) {
    throw ContentError(std::string(file) + ": " + message);
}

// The size test comes first because the subtraction would wrap round for a text shorter than the
// suffix. Case counts, so "A.GLB" does not end with ".glb".
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// A mesh needs no images: they are never decoded.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int,
               void*) {
    // It must report success: the reader takes a failed image for a failed document.
    return true;
}

// The reader gets no file system: a buffer kept in another file is simply not found.
bool NoFile(const std::string&, void*) {
    return false;
}
std::string SamePath(const std::string& path, void*) {
    return path;
}
bool NoRead(std::vector<unsigned char>*, std::string*, const std::string&, void*) {
    return false;
}
bool NoWrite(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
    return false;
}

// The reader's messages end in newlines and may hold several lines: one line, parts joined by "; ".
std::string OneLine(const std::string& message) {
    // "a\nb\n\n" becomes "a; b": the first newline adds "; ", the second does too, the third finds
    // a space at the end and adds nothing, and the last separator is trimmed below.
    std::string out;
    for (const char c : message) {
        if (c != '\n') {
            out += c;
        } else if (!out.empty() && out.back() != ' ') {
            out += "; ";
        }
    }
    while (!out.empty() && (out.back() == ' ' || out.back() == ';')) {
        out.pop_back();
    }
    return out;
}

tinygltf::Model ParseDocument(std::string_view bytes, std::string_view file) {
    // The reader takes its length as an unsigned int, so a larger size would be cut short by the
    // cast below.
    if (bytes.size() > std::numeric_limits<unsigned int>::max()) {
        Fail(file, "too large for a glTF file");
    }
    tinygltf::TinyGLTF reader;
    // Both callbacks have to be in place before either load call, which is where the reader uses
    // them.
    reader.SetImageLoader(&SkipImage, nullptr);
    reader.SetFsCallbacks({&NoFile, &SamePath, &NoRead, &NoWrite, nullptr});
    tinygltf::Model model;
    std::string error;
    std::string warning;
    const auto size = static_cast<unsigned int>(bytes.size());
    bool read = false;
    try {
        // The name alone decides the form; the bytes are not sniffed. Import has already refused
        // names with neither extension.
        if (EndsWith(file, BinaryExtension)) {
            const auto data = reinterpret_cast<const unsigned char*>(bytes.data());
            // Nothing returned here is used: the call matters for what it throws before the reader
            // sees the bytes.
            GlbContainer::Read({data, bytes.size()}, file);
            read = reader.LoadBinaryFromMemory(&model, &error, &warning, data, size);
        } else {
            read = reader.LoadASCIIFromString(&model, &error, &warning, bytes.data(), size, "");
        }
    } catch (const ContentError&) {
        // Passed on as it is, so that the handler below does not wrap it in a second prefix.
        throw;
    } catch (const std::exception& fault) {
        // Other exceptions met while parsing become ContentErrors too, so callers have one type to
        // catch for a bad document.
        Fail(file, std::string("not a readable glTF document: ") + fault.what());
    }
    if (!read) {
        // This looks for the reader's own wording. It only decides whether the hint is added; the
        // load fails either way.
        const bool elsewhere = error.find("File not found") != std::string::npos;
        Fail(file,
             "not a readable glTF document: " + OneLine(error) +
                 (elsewhere ? " (a buffer must be inside the file: the .glb's own, or a data URI)" : ""));
    }
    return model;
}

// A full matrix wins over the separate parts. The reader leaves a part the file omits as an empty
// vector, so the size tests skip it and it counts as identity.
glm::dmat4 LocalTransform(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) {
        return glm::make_mat4(node.matrix.data()); // stored column by column, as glm keeps it
    }
    // Each part is multiplied on the right, so a point is scaled first, then rotated, then moved:
    // with scale 2 and translation (1, 0, 0), the point (1, 0, 0) lands at (3, 0, 0).
    glm::dmat4 transform(1.0);
    if (node.translation.size() == 3) {
        transform = glm::translate(transform, glm::make_vec3(node.translation.data()));
    }
    if (node.rotation.size() == 4) {
        const auto& r = node.rotation;
        // glTF stores x, y, z, w while glm's constructor takes w first, hence r[3] in front.
        // Normalising keeps a quaternion that is not of unit length from adding a scale of its
        // own.
        transform *= glm::mat4_cast(glm::normalize(glm::dquat(r[3], r[0], r[1], r[2])));
    }
    if (node.scale.size() == 3) {
        transform = glm::scale(transform, glm::make_vec3(node.scale.data()));
    }
    return transform;
}

// One copy of the mesh in the scene: a node that carries it, with its transform from the root and the
// node's own morph weights (empty when it gives none).
struct Placement {
    glm::dmat4 transform{1.0};
    std::vector<double> weights;
    // Names the node in Morphed's messages, as "node 3"; empty for the placement FindPlacedMesh
    // makes up.
    std::string where;
};

struct PlacedMesh {
    // An index into the model's meshes; FindPlacements sets it to -1 until a node with a mesh
    // turns up.
    int mesh = 0;
    std::vector<Placement> placements;
};

// Hands the index back so that it can be checked inside an expression. `what` begins the sentence:
// "the scene names node" with index 7 reads "the scene names node 7, which does not exist".
int CheckedIndex(int index, std::size_t size, std::string_view file, const std::string& what) {
    if (index < 0 || static_cast<std::size_t>(index) >= size) {
        Fail(file, what + " " + std::to_string(index) + ", which does not exist");
    }
    return index;
}

// Depth first through the scene's nodes, each visited once (so a node graph with cycles still ends): the
// first node carrying a mesh picks the mesh, and every node carrying that mesh places a copy of it.
PlacedMesh FindPlacements(const tinygltf::Model& model, const tinygltf::Scene& scene, std::string_view file) {
    std::vector<std::pair<int, glm::dmat4>> stack;
    // Pushed in reverse because the stack gives back the last one first: for roots 4 and 9, 9 goes
    // in first and 4 is visited first.
    for (auto root = scene.nodes.rbegin(); root != scene.nodes.rend(); ++root) {
        stack.emplace_back(CheckedIndex(*root, model.nodes.size(), file, "the scene names node"),
                           glm::dmat4(1.0));
    }
    std::vector<bool> visited(model.nodes.size(), false);
    PlacedMesh found{-1, {}};
    while (!stack.empty()) {
        // A copy, not a reference: the pop and the pushes below would leave a reference into the
        // stack dangling.
        const auto [index, parent] = stack.back();
        stack.pop_back();
        // A node can be on the stack twice when two parents name it. The first one popped settles
        // its transform and the other is dropped.
        if (visited[static_cast<std::size_t>(index)]) {
            continue;
        }
        visited[static_cast<std::size_t>(index)] = true;
        const tinygltf::Node& node = model.nodes[static_cast<std::size_t>(index)];
        const glm::dmat4 transform = parent * LocalTransform(node);
        const std::string name = "node " + std::to_string(index);
        if (node.mesh >= 0) {
            CheckedIndex(node.mesh, model.meshes.size(), file, name + " names mesh");
            // Set once and then kept, so a later node with a different mesh fails the next test
            // and places nothing. Its mesh index has still been checked, and its children are
            // still walked.
            found.mesh = found.mesh < 0 ? node.mesh : found.mesh;
            if (node.mesh == found.mesh) {
                found.placements.push_back({transform, node.weights, name});
            }
        }
        // Children are pushed whether or not their parent carries a mesh, since a plain grouping
        // node still moves what hangs below it. Reversed for the same reason as the roots.
        for (auto child = node.children.rbegin(); child != node.children.rend(); ++child) {
            stack.emplace_back(CheckedIndex(*child, model.nodes.size(), file, name + " names child node"),
                               transform);
        }
    }
    return found;
}

PlacedMesh FindPlacedMesh(const tinygltf::Model& model, std::string_view file) {
    if (!model.scenes.empty()) {
        // A negative defaultScene means that the file names none.
        const int sceneIndex = model.defaultScene >= 0 ? model.defaultScene : 0;
        CheckedIndex(sceneIndex, model.scenes.size(), file, "the default scene is scene");
        PlacedMesh found = FindPlacements(model, model.scenes[static_cast<std::size_t>(sceneIndex)], file);
        if (found.mesh >= 0) {
            return found;
        }
    }
    // Reached when there are no scenes and also when the chosen scene places no mesh. Only here
    // can the list be empty unnoticed, as a mesh found on a node has had its index checked.
    if (model.meshes.empty()) {
        Fail(file, "no mesh: the file holds no mesh");
    }
    // One placement with the identity transform and no weights, so the mesh's default weights
    // apply and Import's loop needs no special case.
    return PlacedMesh{0, {Placement{}}};
}

// The displacements of one morph target over all of the mesh's vertices (zeros where a primitive's
// target leaves an attribute out).
struct MorphTarget {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
};

// Every primitive's vertices, one after the other; an attribute that a primitive lacks is filled with
// zeros and marked missing, so the lists stay aligned with the positions.
struct MergedMesh {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uv;
    // Three per triangle, counted over the merged positions and not within one primitive.
    std::vector<int> triangles;
    std::vector<MorphTarget> targets;
    // These two start true and are cleared by the first primitive that lacks the attribute;
    // `colours` works the other way and is set by the first that has one.
    bool allNormals = true;
    bool allUv = true;
    bool colours = false;
};

// Adds exactly `count` values to `out`, read or zero, and returns whether the primitive had the
// attribute.
template <class V>
bool AppendAttribute(const tinygltf::Model& model, const std::map<std::string, int>& attributes,
                     const char* name, std::size_t count, const std::string& where, std::vector<V>& out) {
    const auto found = attributes.find(name);
    if (found == attributes.end()) {
        out.resize(out.size() + count, V(0));
        return false;
    }
    const GltfAccessor accessor(model, found->second, where + ", " + name);
    std::vector<V> values;
    // Chosen at compile time because the two reads return different types: with a plain if, the
    // branch not taken would still have to compile.
    if constexpr (V::length() == 3) {
        values = accessor.ReadVec3();
    } else {
        values = accessor.ReadVec2();
    }
    // A shorter or longer list would shift the values of every later primitive onto the wrong
    // vertices.
    if (values.size() != count) {
        Fail(where + ", " + name,
             std::to_string(values.size()) + " values for " + std::to_string(count) + " positions");
    }
    out.insert(out.end(), values.begin(), values.end());
    return true;
}

// Turns a primitive's own vertex numbers into numbers in the merged list by adding `base`: after a
// first primitive of 4 vertices, the corners 0, 1, 2 become 4, 5, 6.
void AppendTriangles(const tinygltf::Model& model, const tinygltf::Primitive& primitive, std::size_t base,
                     std::size_t count, const std::string& where, std::vector<int>& out) {
    std::vector<std::uint32_t> indices;
    if (primitive.indices >= 0) {
        indices = GltfAccessor(model, primitive.indices, where + ", indices").ReadIndices();
    } else {
        indices.resize(count);
        // Without indices the vertices are taken in order: 6 vertices give 0 to 5, two triangles.
        std::iota(indices.begin(), indices.end(), 0u);
    }
    if (indices.size() % 3 != 0) {
        Fail(where, std::to_string(indices.size()) + " indices do not make whole triangles");
    }
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // Compared with this primitive's count before `base` is added; otherwise a bad index could
        // land on a vertex of another primitive and pass unseen.
        if (indices[i] >= count) {
            Fail(where, "index out of range: index " + std::to_string(i) + " is " +
                            std::to_string(indices[i]) + " but the primitive has " + std::to_string(count) +
                            " vertices");
        }
        // The cast fits: AppendPrimitive has already made sure that base plus count is no more
        // than the largest int.
        out.push_back(static_cast<int>(base + indices[i]));
    }
}

// Every primitive of a mesh has the same morph targets, in the same order.
void AppendMorphTargets(const tinygltf::Model& model, const tinygltf::Primitive& primitive, bool first,
                        std::size_t count, const std::string& where, MergedMesh& merged) {
    // The first primitive fixes the number of targets. Their lists start empty and grow with each
    // primitive, in step with the positions.
    if (first) {
        merged.targets.resize(primitive.targets.size());
    } else if (primitive.targets.size() != merged.targets.size()) {
        Fail(where, std::to_string(primitive.targets.size()) +
                        " morph targets where the first primitive has " +
                        std::to_string(merged.targets.size()));
    }
    for (std::size_t t = 0; t < primitive.targets.size(); ++t) {
        const std::string target = where + ", morph target " + std::to_string(t);
        // The returned flags are dropped: a zero displacement simply moves nothing, whereas a
        // missing base normal has to be noted.
        AppendAttribute(model, primitive.targets[t], "POSITION", count, target, merged.targets[t].positions);
        AppendAttribute(model, primitive.targets[t], "NORMAL", count, target, merged.targets[t].normals);
    }
}

std::string ModeName(int mode) {
    // Ordered by glTF's mode numbers, so 4 gives "triangles".
    constexpr const char* names[] = {
        "points", "lines", "a line loop", "a line strip", "triangles", "a triangle strip", "a triangle fan"};
    return mode >= 0 && mode < 7 ? names[mode] : "unknown";
}

void AppendPrimitive(const tinygltf::Model& model, const tinygltf::Primitive& primitive, bool first,
                     const std::string& where, MergedMesh& merged) {
    // An unset mode, which the reader's type holds as -1, counts as a triangle list too.
    if (primitive.mode != -1 && primitive.mode != TINYGLTF_MODE_TRIANGLES) {
        Fail(where, "mode " + std::to_string(primitive.mode) + " (" + ModeName(primitive.mode) +
                        ") is not a triangle list; only mode 4 (triangles) is supported");
    }
    const auto position = primitive.attributes.find("POSITION");
    if (position == primitive.attributes.end()) {
        Fail(where, "missing accessor: the primitive has no POSITION attribute");
    }
    // Positions are read before the other attributes because their number is the count that the
    // others must match.
    const std::vector<Vec3> points = GltfAccessor(model, position->second, where + ", POSITION").ReadVec3();
    const std::size_t base = merged.positions.size();
    // Written as a subtraction so that the sum cannot overflow. `base` is itself within the limit,
    // since each earlier primitive passed this test.
    if (points.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) - base) {
        Fail(where, "too many vertices for one mesh");
    }
    const auto& attributes = primitive.attributes;
    // `&=` calls AppendAttribute even when the flag is already false. With `&&` the call would be
    // skipped after the first primitive without normals, and the list would fall behind the
    // positions.
    merged.allNormals &= AppendAttribute(model, attributes, "NORMAL", points.size(), where, merged.normals);
    merged.allUv &= AppendAttribute(model, attributes, "TEXCOORD_0", points.size(), where, merged.uv);
    merged.colours |= attributes.contains("COLOR_0");
    AppendMorphTargets(model, primitive, first, points.size(), where, merged);
    AppendTriangles(model, primitive, base, points.size(), where, merged.triangles);
    merged.positions.insert(merged.positions.end(), points.begin(), points.end());
}

// `index` must already be valid; FindPlacedMesh returns only checked ones.
MergedMesh ReadMesh(const tinygltf::Model& model, int index, std::string_view file) {
    const tinygltf::Mesh& source = model.meshes[static_cast<std::size_t>(index)];
    const std::string name = std::string(file) + ": mesh " + std::to_string(index);
    if (source.primitives.empty()) {
        Fail(name, "it has no primitives");
    }
    MergedMesh merged;
    for (std::size_t i = 0; i < source.primitives.size(); ++i) {
        AppendPrimitive(model, source.primitives[i], i == 0, name + ", primitive " + std::to_string(i),
                        merged);
    }
    // Primitives with no vertices, or with an empty index list, pass the tests above and end up
    // here.
    if (merged.triangles.empty()) {
        Fail(name, "it has no triangles");
    }
    if (!source.weights.empty() && source.weights.size() != merged.targets.size()) {
        Fail(name, std::to_string(source.weights.size()) + " default weights for " +
                       std::to_string(merged.targets.size()) + " morph targets");
    }
    return merged;
}

// The mesh in the shape the weights give it: the node's own weights, else the mesh's defaults.
MergedMesh Morphed(const MergedMesh& mesh, const std::vector<double>& meshWeights, const Placement& placement,
                   std::string_view file) {
    // The targets are left out of the copy because the result is already in its final shape.
    // `mesh` itself stays untouched for the next placement.
    MergedMesh out{mesh.positions,  mesh.normals, mesh.uv,     mesh.triangles, {},
                   mesh.allNormals, mesh.allUv,   mesh.colours};
    // One list replaces the other as a whole; weights are not mixed between node and mesh.
    const std::vector<double>& weights = placement.weights.empty() ? meshWeights : placement.weights;
    if (weights.empty()) {
        return out;
    }
    if (weights.size() != mesh.targets.size()) {
        Fail(file, placement.where + ": " + std::to_string(weights.size()) + " weights for " +
                       std::to_string(mesh.targets.size()) + " morph targets");
    }
    for (std::size_t t = 0; t < weights.size(); ++t) {
        const auto weight = static_cast<float>(weights[t]);
        for (std::size_t v = 0; v < out.positions.size(); ++v) {
            // Displacements add up over the targets: x = 1.0 with a displacement of 0.5 and a
            // weight of 0.4 gives 1.2.
            out.positions[v] += weight * mesh.targets[t].positions[v];
            // The sum need not have unit length; PlaceInOurSpace normalises it afterwards.
            out.normals[v] += weight * mesh.targets[t].normals[v];
        }
    }
    return out;
}

// The node's placement, then the X mirror into our space (see the header).
void PlaceInOurSpace(MergedMesh& merged, const glm::dmat4& transform) {
    const glm::dmat3 linear(transform);
    // Normals need the inverse transpose to stay at right angles to a surface scaled unevenly:
    // under scale (2, 1, 1) the direction (1, 1, 0) becomes (0.5, 1, 0), while the plain matrix
    // would tilt it to (2, 1, 0).
    const glm::dmat3 normalTransform = glm::transpose(glm::inverse(linear));
    for (Vec3& p : merged.positions) {
        const glm::dvec4 placed = transform * glm::dvec4(glm::dvec3(p), 1.0);
        p = Vec3(static_cast<float>(-placed.x), static_cast<float>(placed.y), static_cast<float>(placed.z));
    }
    for (Vec3& n : merged.normals) {
        glm::dvec3 placed = normalTransform * glm::dvec3(n);
        const double length = glm::length(placed);
        // A zero normal, such as the filling for a primitive without normals, stays zero; dividing
        // it by its length would give NaN, which CheckFinite refuses.
        placed = length > 0.0 ? placed / length : placed;
        n = Vec3(static_cast<float>(-placed.x), static_cast<float>(placed.y), static_cast<float>(placed.z));
    }
    // The mirror turns every face inside out; a mirroring node transform turns it back once more.
    if (glm::determinant(linear) > 0.0) {
        // Swapping two corners reverses the winding: 0, 1, 2 becomes 0, 2, 1. For a node scaled by
        // (-1, 1, 1) the determinant is -1, the two mirrors cancel out and the order stays.
        for (std::size_t i = 0; i + 2 < merged.triangles.size(); i += 3) {
            std::swap(merged.triangles[i + 1], merged.triangles[i + 2]);
        }
    }
}

// A placed copy after those before it.
void AppendCopy(MergedMesh&& copy, std::string_view file, MergedMesh& all) {
    const std::size_t base = all.positions.size();
    // AppendPrimitive's limit holds for one copy; many copies together can still pass it.
    if (copy.positions.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) - base) {
        Fail(file, "too many vertices for one mesh");
    }
    for (int& corner : copy.triangles) {
        // In a second copy of a 24-vertex mesh, corner 3 becomes 27.
        corner += static_cast<int>(base);
    }
    all.positions.insert(all.positions.end(), copy.positions.begin(), copy.positions.end());
    all.normals.insert(all.normals.end(), copy.normals.begin(), copy.normals.end());
    all.uv.insert(all.uv.end(), copy.uv.begin(), copy.uv.end());
    all.triangles.insert(all.triangles.end(), copy.triangles.begin(), copy.triangles.end());
    // Overwriting is enough because every copy comes from the same source mesh and carries the
    // same flags.
    all.allNormals = copy.allNormals;
    all.allUv = copy.allUv;
}

// Run on the merged result, so it also finds numbers that the weights or transforms made infinite
// or NaN. The vertex number in the message counts over all copies, not within one primitive.
template <class V>
void CheckFinite(const std::vector<V>& values, const char* what, std::string_view file) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        for (int c = 0; c < V::length(); ++c) {
            if (!std::isfinite(values[i][c])) {
                Fail(file, "vertex " + std::to_string(i) + " has a " + what + " that is not a finite number");
            }
        }
    }
}

Mesh BuildMesh(MergedMesh&& merged, std::string_view file) {
    CheckFinite(merged.positions, "position", file);
    CheckFinite(merged.normals, "normal", file);
    CheckFinite(merged.uv, "uv", file);
    Mesh mesh{std::string(file)};
    try {
        mesh.SetVertices(std::move(merged.positions));
        mesh.SetTriangles(std::move(merged.triangles));
        // One primitive without normals has them all recomputed, even those the file gave, because
        // the list holds zeros in its place.
        if (merged.allNormals) {
            mesh.SetNormals(merged.normals);
        } else {
            mesh.RecalculateNormals();
        }
        // When a primitive lacked uv, the partly zero list is dropped and no uv are set.
        if (merged.allUv) {
            mesh.SetUv(merged.uv);
        }
    } catch (const std::invalid_argument& fault) {
        // A refusal by the Mesh setters is reported as a fault of the file.
        Fail(file, fault.what());
    }
    mesh.RecalculateBounds();
    mesh.RecalculateTangents();
    return mesh;
}

} // namespace

bool GltfImport::Handles(std::string_view path) {
    return EndsWith(path, BinaryExtension) || EndsWith(path, TextExtension);
}

Mesh GltfImport::Import(std::string_view bytes, std::string_view file) {
    // Checked first because ParseDocument reads whatever does not end in ".glb" as text.
    if (!Handles(file)) {
        Fail(file, "not a glTF file name (expected \".glb\" or \".gltf\")");
    }
    const tinygltf::Model model = ParseDocument(bytes, file);
    const PlacedMesh placed = FindPlacedMesh(model, file);
    const MergedMesh source = ReadMesh(model, placed.mesh, file);
    // Tested on the source, so the warning comes once however many copies are placed.
    if (source.colours) {
        Log::Warning(std::string(file) +
                     ": vertex colours (COLOR_0) are left out: meshes are drawn without " +
                     "per-vertex colour");
    }
    const std::vector<double>& defaultWeights = model.meshes[static_cast<std::size_t>(placed.mesh)].weights;
    MergedMesh all;
    for (const Placement& placement : placed.placements) {
        // Morphing comes before placing because the displacements are given in the mesh's own
        // space, not the scene's.
        MergedMesh copy = Morphed(source, defaultWeights, placement, file);
        PlaceInOurSpace(copy, placement.transform);
        AppendCopy(std::move(copy), file, all);
    }
    return BuildMesh(std::move(all), file);
}

} // namespace Kiln
