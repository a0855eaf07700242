/*
 * Checks the glTF importer against small files built in memory. Apart from the path check and the
 * shipped gate post, the tests start from Quad(), edit its JSON document or its bytes, write it
 * out as .glb or .gltf, import it and compare the mesh in engine space or the error raised.
 * Accessors 0 to 3 of the quad keep a fixed order, and the edits address them by number. Two
 * tables, Shapes() and BadFiles(), hold the good variations and the faults, and one loop runs each
 * of them on a fresh quad per row.
 */
#include "GltfFixture.hpp"

#include "assets/ContentRoot.hpp"
#include "assets/GltfImport.hpp"
#include "core/Log.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Kiln::GltfImport;
using Kiln::Json;
using Kiln::Mesh;
using Kiln::Vec2;
using Kiln::Vec3;
using KilnTests::GltfFixture;

// Names handed to the importer along with bytes held in memory; no file is opened under them. They
// come back as the mesh's name and as the start of content errors and of the vertex colour
// warning.
constexpr const char* Glb = "Meshes/Fixture.glb";
constexpr const char* Gltf = "Meshes/Fixture.gltf";

// Tests fill this by position, as in {UnsignedShort, true, false}, so the order of the fields
// matters and a new one belongs at the end.
struct QuadOptions {
    // Has no effect when `indexed` is false.
    int indexType = GltfFixture::UnsignedShort;
    bool indexed = true;
    // When false, only the attribute is left out; the accessor is still made.
    bool normals = true;
};

// A unit quad in the file's space, facing the asset's front (+Z), wound counter-clockwise seen from
// there as glTF wants: accessors 0 positions, 1 normals, 2 uv, 3 indices.
GltfFixture Quad(const QuadOptions& options = {}) {
    GltfFixture f;
    std::vector<float> positions = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    std::vector<float> uv = {0, 0, 1, 0, 1, 1, 0, 1};
    const std::vector<int> order = {0, 1, 2, 0, 2, 3};
    // Corner i owns floats 3i to 3i + 2 of the positions and 2i to 2i + 1 of the uv. Corner 2, for
    // example, copies floats 6 to 8, which are (1, 1, 0), and uv floats 4 and 5, which are (1, 1).
    if (!options.indexed) { // the same two triangles, each corner its own vertex
        std::vector<float> p;
        std::vector<float> t;
        for (const int i : order) {
            p.insert(p.end(), positions.begin() + 3 * i, positions.begin() + 3 * i + 3);
            t.insert(t.end(), uv.begin() + 2 * i, uv.begin() + 2 * i + 2);
        }
        positions = p;
        uv = t;
    }
    // Twelve floats give 4 vertices with indices; without them, eighteen floats give 6.
    const std::size_t count = positions.size() / 3;
    Json attributes = {{"POSITION", f.AddAccessor(positions, "VEC3", GltfFixture::Float, count)}};
    std::vector<float> normals;
    for (std::size_t i = 0; i < count; ++i) {
        normals.insert(normals.end(), {0.0f, 0.0f, 1.0f});
    }
    // Added even when the primitive will not name it, so that uv stays accessor 2 and the indices
    // stay accessor 3. Each accessor also gets a buffer view of its own, so view numbers match
    // accessor numbers here.
    const int normalAccessor = f.AddAccessor(normals, "VEC3", GltfFixture::Float, count);
    if (options.normals) {
        attributes["NORMAL"] = normalAccessor;
    }
    attributes["TEXCOORD_0"] = f.AddAccessor(uv, "VEC2", GltfFixture::Float, count);
    Json primitive = {{"attributes", attributes}, {"mode", 4}};
    if (options.indexed) {
        // The element type of the vector has to match the component type, because the fixture
        // copies the raw bytes of the vector into the buffer. Six 8-bit indices take 6 bytes
        // there, six 32-bit ones 24.
        if (options.indexType == GltfFixture::UnsignedByte) {
            primitive["indices"] = f.AddAccessor(std::vector<std::uint8_t>(order.begin(), order.end()),
                                                 "SCALAR", options.indexType, 6);
        } else if (options.indexType == GltfFixture::UnsignedShort) {
            primitive["indices"] = f.AddAccessor(std::vector<std::uint16_t>(order.begin(), order.end()),
                                                 "SCALAR", options.indexType, 6);
        } else {
            primitive["indices"] = f.AddAccessor(std::vector<std::uint32_t>(order.begin(), order.end()),
                                                 "SCALAR", options.indexType, 6);
        }
    }
    // The outer braces make arrays of one: a single mesh, a single node that carries it, and a
    // single scene, the default one, that lists the node. Tests reach into these by index 0 or
    // push further entries.
    f.document["meshes"] = {{{"primitives", {primitive}}}};
    f.document["nodes"] = {{{"mesh", 0}}};
    f.document["scenes"] = {{{"nodes", {0}}}};
    f.document["scene"] = 0;
    return f;
}

// Where a triangle's corners say its front is must agree with the normals of its corners.
void ExpectFacesAgreeWithNormals(const Mesh& mesh) {
    const auto& v = mesh.Vertices();
    const auto& n = mesh.Normals();
    const auto& t = mesh.Triangles();
    // Leaves only this helper when it fails, not the calling test. It keeps the loop below from
    // indexing normals that are not there.
    ASSERT_EQ(n.size(), v.size());
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const auto a = static_cast<std::size_t>(t[i]);
        const auto b = static_cast<std::size_t>(t[i + 1]);
        const auto c = static_cast<std::size_t>(t[i + 2]);
        // The cross product points to the side from which the corners run counter-clockwise. For
        // the imported quad's first triangle, corners 0, 2, 1, it is (-1, 1, 0) x (-1, 0, 0) = (0,
        // 0, 1), the same way as the normals.
        const Vec3 face = glm::cross(v[b] - v[a], v[c] - v[a]);
        if (glm::length(face) < 1e-9f) {
            continue; // a degenerate sliver has no side
        }
        // Only the sign counts, so the three normals are summed and not averaged. A triangle whose
        // corners were left in the wrong order gives a negative value here.
        EXPECT_GT(glm::dot(face, n[a] + n[b] + n[c]), 0.0f) << mesh.Name() << ": triangle " << i / 3;
    }
}

// Compares each component with an absolute tolerance of 1e-5, which absorbs rounding from
// rotations and normalising. `what` tells which row or vertex failed.
void ExpectVec3Near(const Vec3& actual, const Vec3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

TEST(GltfImport, QuadArrivesInOurSpaceWithItsFrontKept) {
    const Mesh mesh = GltfImport::Import(Quad().Glb(), Glb);
    EXPECT_EQ(mesh.Name(), Glb);
    // X mirrored (the asset's right, -X, becomes our +X); corners reversed so the front stays +Z.
    const std::vector<Vec3> positions = {{0, 0, 0}, {-1, 0, 0}, {-1, 1, 0}, {0, 1, 0}};
    EXPECT_EQ(mesh.Vertices(), positions);
    // Mirroring one axis turns the winding round, so the second and third corner of each triangle
    // change places: 0, 1, 2 becomes 0, 2, 1 and 0, 2, 3 becomes 0, 3, 2.
    EXPECT_EQ(mesh.Triangles(), (std::vector<int>{0, 2, 1, 0, 3, 2}));
    EXPECT_EQ(mesh.Normals(), std::vector<Vec3>(4, Vec3(0, 0, 1)));
    EXPECT_EQ(mesh.Uv(), (std::vector<Vec2>{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    // The file carries no tangents, so the importer has to supply one per vertex.
    EXPECT_EQ(mesh.Tangents().size(), 4u);
    ExpectVec3Near(mesh.Bounds().Min(), {-1, 0, 0}, "bounds min");
    ExpectVec3Near(mesh.Bounds().Max(), {0, 1, 0}, "bounds max");
    ExpectFacesAgreeWithNormals(mesh);
}

TEST(GltfImport, EveryIndexWidthAndUnindexedListsGiveTheSameTriangles) {
    // Without indices each corner is a vertex of its own, numbered 0 to 5 in file order. Swapping
    // the last two corners of each triangle then gives 0, 2, 1 and 3, 5, 4, while the index widths
    // all share one result.
    const struct {
        const char* name;
        QuadOptions options;
        std::vector<int> triangles;
    } rows[] = {
        {"8-bit indices", {GltfFixture::UnsignedByte}, {0, 2, 1, 0, 3, 2}},
        {"16-bit indices", {GltfFixture::UnsignedShort}, {0, 2, 1, 0, 3, 2}},
        {"32-bit indices", {GltfFixture::UnsignedInt}, {0, 2, 1, 0, 3, 2}},
        {"no indices", {GltfFixture::UnsignedShort, false}, {0, 2, 1, 3, 5, 4}},
    };
    for (const auto& row : rows) {
        const Mesh mesh = GltfImport::Import(Quad(row.options).Glb(), Glb);
        EXPECT_EQ(mesh.Triangles(), row.triangles) << row.name;
        EXPECT_EQ(mesh.VertexCount(), row.options.indexed ? 4 : 6) << row.name;
        ExpectFacesAgreeWithNormals(mesh);
    }
}

TEST(GltfImport, NormalsAreComputedFromTheFacesWhenAbsent) {
    const Mesh mesh = GltfImport::Import(Quad({GltfFixture::UnsignedShort, true, false}).Glb(), Glb);
    ASSERT_EQ(mesh.Normals().size(), 4u);
    for (const Vec3& n : mesh.Normals()) {
        ExpectVec3Near(n, {0, 0, 1}, "computed normal");
    }

    // One primitive without normals: the merged mesh computes them all, the given ones are not mixed in.
    GltfFixture f = Quad();
    // Copied before NORMAL is erased, so both primitives share positions, uv and indices and
    // differ only in the missing normals.
    Json second = f.document["meshes"][0]["primitives"][0];
    second["attributes"].erase("NORMAL");
    f.document["accessors"][1]["count"] = 4;
    // The four positions take 4 * 12 = 48 bytes, so the normals start at byte 48, and 8 more bytes
    // skip the first normal's x and y.
    f.binary.replace(48 + 8, 4, std::string("\0\0\0\0", 4)); // first normal z = 0: would show if it were kept
    f.document["meshes"][0]["primitives"].push_back(second);
    const Mesh merged = GltfImport::Import(f.Glb(), Glb);
    // Both primitives read the same position accessor, yet each brings its own 4 vertices into the
    // merged mesh.
    ASSERT_EQ(merged.Normals().size(), 8u);
    for (const Vec3& n : merged.Normals()) {
        ExpectVec3Near(n, {0, 0, 1}, "computed normal of a merged mesh");
    }
}

TEST(GltfImport, AllPrimitivesOfTheMeshAreMerged) {
    GltfFixture f = Quad();
    // The quad moved up by two. The second primitive keeps the first one's normals, uv and indices
    // and changes only its positions.
    const std::vector<float> raised = {0, 2, 0, 1, 2, 0, 1, 3, 0, 0, 3, 0};
    Json second = f.document["meshes"][0]["primitives"][0];
    second["attributes"]["POSITION"] = f.AddAccessor(raised, "VEC3", GltfFixture::Float, 4);
    f.document["meshes"][0]["primitives"].push_back(second);

    const Mesh mesh = GltfImport::Import(f.Glb(), Glb);
    ASSERT_EQ(mesh.VertexCount(), 8);
    // The second primitive's indices are shifted by the 4 vertices before it: 0, 2, 1 becomes 4,
    // 6, 5.
    EXPECT_EQ(mesh.Triangles(), (std::vector<int>{0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6}));
    // Vertex 6 is corner 2 of the second quad, (1, 3, 0) in the file, with X mirrored.
    EXPECT_EQ(mesh.Vertices()[6], Vec3(-1, 3, 0));
    EXPECT_EQ(mesh.Uv().size(), 8u);
    ExpectVec3Near(mesh.Bounds().Max(), {0, 3, 0}, "bounds max");
}

TEST(GltfImport, TheNodeCarryingTheMeshPlacesIt) {
    // The expected corner is the file's (1, 1, 0) put through the node and then mirrored in X. The
    // translation gives (2, 3, 3) and so (-2, 3, 3). The quarter turn gives (0, 1, -1), which the
    // mirror leaves alone, but it turns the normal to (1, 0, 0) and so to (-1, 0, 0). The
    // mirroring scale gives (-1, 1, 0) and so (1, 1, 0).
    const struct {
        const char* name;
        Json parent; // the node above the mesh's node
        Json node;
        Vec3 corner2; // where the quad's corner (1, 1, 0) lands in our space
        Vec3 normal;
    } rows[] = {
        {"translation", Json::object(), {{"translation", {1, 2, 3}}}, {-2, 3, 3}, {0, 0, 1}},
        {"a quarter turn about up, through the parent",
         {{"rotation", {0, 0.70710678, 0, 0.70710678}}},
         Json::object(),
         {0, 1, -1},
         {-1, 0, 0}},
        {"a matrix that scales by two",
         Json::object(),
         {{"matrix", {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1}}},
         {-2, 2, 0},
         {0, 0, 1}},
        {"a mirroring scale", Json::object(), {{"scale", {-1, 1, 1}}}, {1, 1, 0}, {0, 0, 1}},
    };
    for (const auto& row : rows) {
        GltfFixture f = Quad();
        Json node = row.node;
        node["mesh"] = 0;
        Json parent = row.parent;
        parent["children"] = {1};
        // The parent is node 0, the one the scene lists; the mesh's node is reached only as its
        // child 1, so transforms have to be combined on the way down.
        f.document["nodes"] = {parent, node};
        const Mesh mesh = GltfImport::Import(f.Glb(), Glb);
        ExpectVec3Near(mesh.Vertices()[2], row.corner2, row.name);
        ExpectVec3Near(mesh.Normals()[2], row.normal, row.name);
        // Matters most for the mirroring scale: it turns the winding round once more, so the
        // corner order must depend on the node's transform and cannot be swapped blindly.
        ExpectFacesAgreeWithNormals(mesh);
    }
}

TEST(GltfImport, WithoutANodeCarryingAMeshTheFirstMeshIsTaken) {
    GltfFixture f = Quad();
    // Node 0 has child 1 and node 1 has child 0. The search for a mesh must notice nodes it is
    // already inside, or it would never end.
    f.document["nodes"] = {{{"children", {1}}}, {{"children", {0}}}}; // a cycle, and no mesh on it
    const Mesh mesh = GltfImport::Import(f.Glb(), Glb);
    EXPECT_EQ(mesh.VertexCount(), 4);

    // With no nodes or scenes in the document at all, the first mesh is still found.
    f.document.erase("nodes");
    f.document.erase("scenes");
    f.document.erase("scene");
    EXPECT_EQ(GltfImport::Import(f.Glb(), Glb).Triangles().size(), 6u);
}

// The binary form is the yardstick, since the tests above compare it with literal values. Only the
// name differs between the two meshes.
TEST(GltfImport, TextFormWithAnEmbeddedBufferReadsTheSame) {
    const GltfFixture f = Quad();
    const Mesh binary = GltfImport::Import(f.Glb(), Glb);
    const Mesh text = GltfImport::Import(f.Gltf(), Gltf);
    EXPECT_EQ(text.Name(), Gltf);
    EXPECT_EQ(text.Vertices(), binary.Vertices());
    EXPECT_EQ(text.Triangles(), binary.Triangles());
    EXPECT_EQ(text.Normals(), binary.Normals());
    EXPECT_EQ(text.Uv(), binary.Uv());
}

// The quad's corners and uv as they arrive in our space (see QuadArrivesInOurSpaceWithItsFrontKept).
const std::vector<Vec3> QuadPositions = {{0, 0, 0}, {-1, 0, 0}, {-1, 1, 0}, {0, 1, 0}};
const std::vector<Vec2> QuadUv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// `by` is given in our space: a shift along the file's +X would have to be passed as a negative x.
std::vector<Vec3> Moved(const std::vector<Vec3>& points, const Vec3& by) {
    std::vector<Vec3> out;
    out.reserve(points.size());
    for (const Vec3& p : points) {
        out.push_back(p + by);
    }
    return out;
}

// `first` is taken by value, so the caller's list stays as it was. The order matters: copies and
// primitives are merged one after another, and the expected lists are built the same way.
template <class T>
std::vector<T> Joined(std::vector<T> first, const std::vector<T>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// Morph targets on the quad: target 0 lifts corner 2 by two along the asset's front; target 1 (zeros
// with sparse values, as exporters write it) raises every corner by one.
void AddMorphTargets(GltfFixture& f) {
    // The 2 is float 8, the z of corner 2; the other displacements are zero.
    const int lift =
        f.AddAccessor(std::vector<float>{0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0}, "VEC3", GltfFixture::Float, 4);
    const int raise = f.AddZeros("VEC3", GltfFixture::Float, 4);
    f.MakeSparse(raise, std::vector<std::uint8_t>{0, 1, 2, 3}, GltfFixture::UnsignedByte,
                 std::vector<float>{0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0});
    f.document["meshes"][0]["primitives"][0]["targets"] = {{{"POSITION", lift}}, {{"POSITION", raise}}};
    // With these defaults corner 2 moves from (1, 1, 0) by 0.5 * 2 in z and by 2 * 1 in y to (1,
    // 3, 1), which arrives as (-1, 3, 1). The other corners only rise by two.
    f.document["meshes"][0]["weights"] = {0.5, 2};
}

// One good variation of the quad: `edit` changes a fresh fixture, and the rest is what the import
// must give. Row order in `positions` is the vertex order of the merged mesh.
struct Shape {
    const char* name;
    std::function<void(GltfFixture&)> edit;
    std::vector<Vec3> positions; // in our space
    std::vector<Vec2> uv;
    // How many warnings about COLOR_0 a single import must log; no other log entry is allowed
    // either.
    int colourWarnings = 0;
};

std::vector<Shape> Shapes() {
    // The lambdas below capture this by value because they run after Shapes() has returned. Its
    // accessor numbers stay right because each row is applied to a new Quad().
    const Json quadPrimitive = Quad().document["meshes"][0]["primitives"][0];
    return {
        {"sparse positions over a buffer view",
         [](GltfFixture& f) {
             // Overrides element 2 alone; the other corners still come from the buffer view.
             f.MakeSparse(0, std::vector<std::uint8_t>{2}, GltfFixture::UnsignedByte,
                          std::vector<float>{1, 1, 5});
         },
         {{0, 0, 0}, {-1, 0, 0}, {-1, 1, 5}, {0, 1, 0}},
         QuadUv},
        {"sparse positions with 32-bit indices",
         [](GltfFixture& f) {
             f.MakeSparse(0, std::vector<std::uint32_t>{0, 3}, GltfFixture::UnsignedInt,
                          std::vector<float>{0, 0, 1, 0, 1, 1});
         },
         {{0, 0, 1}, {-1, 0, 0}, {-1, 1, 0}, {0, 1, 1}},
         QuadUv},
        {"positions without a buffer view, filled in by sparse values",
         [](GltfFixture& f) {
             // Element 0 is not listed among the sparse indices, so it keeps the zero it starts
             // with, which happens to be the quad's first corner.
             const int zeros = f.AddZeros("VEC3", GltfFixture::Float, 4);
             f.MakeSparse(zeros, std::vector<std::uint16_t>{1, 2, 3}, GltfFixture::UnsignedShort,
                          std::vector<float>{1, 0, 0, 1, 1, 0, 0, 1, 0});
             f.document["meshes"][0]["primitives"][0]["attributes"]["POSITION"] = zeros;
         },
         QuadPositions, QuadUv},
        {"uv without a buffer view read as zeros",
         [](GltfFixture& f) {
             f.document["meshes"][0]["primitives"][0]["attributes"]["TEXCOORD_0"] =
                 f.AddZeros("VEC2", GltfFixture::Float, 4);
         },
         QuadPositions, std::vector<Vec2>(4, Vec2(0, 0))},
        {"the mesh's default morph weights",
         AddMorphTargets,
         {{0, 2, 0}, {-1, 2, 0}, {-1, 3, 1}, {0, 3, 0}},
         QuadUv},
        {"a node's own morph weights before the mesh's",
         [](GltfFixture& f) {
             AddMorphTargets(f);
             // Weight 0 switches the lift off and weight 1 raises each corner by one, in place of
             // the mesh's 0.5 and 2.
             f.document["nodes"][0]["weights"] = {0, 1};
         },
         Moved(QuadPositions, {0, 1, 0}), QuadUv},
        {"two nodes carrying the mesh, the second mirrored",
         [](GltfFixture& f) {
             // The scale applies before the translation: x = 1 becomes -1 and then 4, which
             // arrives as -4, while x = 0 arrives as -5.
             f.document["nodes"].push_back({{"mesh", 0}, {"translation", {5, 0, 0}}, {"scale", {-1, 1, 1}}});
             f.document["scenes"][0]["nodes"] = {0, 1};
         },
         Joined(QuadPositions, {{-5, 0, 0}, {-4, 0, 0}, {-4, 1, 0}, {-5, 1, 0}}), Joined(QuadUv, QuadUv)},
        {"a child carrying the same mesh, and a node with another mesh left out",
         [quadPrimitive](GltfFixture& f) {
             Json other = quadPrimitive;
             other["attributes"]["POSITION"] = f.AddAccessor(
                 std::vector<float>{0, 0, 9, 1, 0, 9, 1, 1, 9, 0, 1, 9}, "VEC3", GltfFixture::Float, 4);
             f.document["meshes"].push_back({{"primitives", {other}}});
             // The first node met carries mesh 0, so node 2 with mesh 1 adds nothing, and its quad
             // at z = 9 must not appear. The child's translation adds to its parent's: (0, 0, 1) +
             // (0, 1, 0) = (0, 1, 1).
             f.document["nodes"] = {{{"mesh", 0}, {"translation", {0, 0, 1}}, {"children", {1}}},
                                    {{"mesh", 0}, {"translation", {0, 1, 0}}},
                                    {{"mesh", 1}}};
             f.document["scenes"][0]["nodes"] = {0, 2};
         },
         Joined(Moved(QuadPositions, {0, 0, 1}), Moved(QuadPositions, {0, 1, 1})), Joined(QuadUv, QuadUv)},
        {"vertex colours in two primitives",
         [quadPrimitive](GltfFixture& f) {
             Json primitive = quadPrimitive;
             primitive["attributes"]["COLOR_0"] =
                 f.AddAccessor(std::vector<std::uint8_t>(16, 200), "VEC4", GltfFixture::UnsignedByte, 4);
             // Both primitives carry COLOR_0, but the row expects one warning per import, not one
             // per primitive.
             f.document["meshes"][0]["primitives"] = {primitive, primitive};
         },
         Joined(QuadPositions, QuadPositions), Joined(QuadUv, QuadUv), 1},
    };
}

TEST(GltfImport, SparseZeroMorphedAndRepeatedMeshesReadInEitherForm) {
    for (const Shape& row : Shapes()) {
        GltfFixture f = Quad();
        row.edit(f);
        // The same edited fixture is written in both forms, so a difference between the .glb and
        // the .gltf path shows up under the row's name.
        for (const auto& [file, name] : {std::pair(f.Glb(), Glb), std::pair(f.Gltf(), Gltf)}) {
            const std::string what = std::string(row.name) + " in " + name;
            // A new capture for each import, so the entries counted below belong to that import
            // alone.
            Kiln::LogCapture log;
            const Mesh mesh = GltfImport::Import(file, name);
            ASSERT_EQ(mesh.Vertices().size(), row.positions.size()) << what;
            for (std::size_t i = 0; i < row.positions.size(); ++i) {
                ExpectVec3Near(mesh.Vertices()[i], row.positions[i], what + ", vertex " + std::to_string(i));
            }
            EXPECT_EQ(mesh.Uv(), row.uv) << what;
            // Each quad has 4 vertices and 6 corner indices: 8 vertices give 8 / 4 * 6 = 12.
            EXPECT_EQ(mesh.Triangles().size(), row.positions.size() / 4 * 6) << what;
            ExpectFacesAgreeWithNormals(mesh);
            int warnings = 0;
            for (const Kiln::LogEntry& entry : log.Entries()) {
                // The comparison with 0 asks that the message begins with the file's name, and the
                // resulting true or false is added as 1 or 0.
                warnings += entry.level == Kiln::LogLevel::Warning &&
                            entry.message.find(std::string(name) + ": vertex colours (COLOR_0)") == 0;
            }
            EXPECT_EQ(warnings, row.colourWarnings) << what;
            // The total equals the colour warnings, so anything else the importer logged for a
            // good file fails the row.
            EXPECT_EQ(log.Entries().size(), static_cast<std::size_t>(row.colourWarnings)) << what;
        }
    }
}

// Normals follow the targets' NORMAL displacements, and each copy of a repeated mesh takes its node's
// weights (the second node's zero before the mesh's default one).
TEST(GltfImport, MorphTargetsMoveNormalsTooAndEachCopyTakesItsOwnWeights) {
    GltfFixture f = Quad();
    // Zeros held in a buffer view, which the sparse values then replace entirely with (1, 0, 0).
    const int tilt = f.AddAccessor(std::vector<float>(12, 0), "VEC3", GltfFixture::Float, 4);
    f.MakeSparse(tilt, std::vector<std::uint8_t>{0, 1, 2, 3}, GltfFixture::UnsignedByte,
                 std::vector<float>{1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0});
    f.document["meshes"][0]["primitives"][0]["targets"] = {{{"NORMAL", tilt}}};
    f.document["meshes"][0]["weights"] = {1};
    // The first node has no weights and falls back on the mesh's 1, while this one sets 0 for its
    // own copy.
    f.document["nodes"].push_back({{"mesh", 0}, {"weights", {0}}});
    f.document["scenes"][0]["nodes"] = {0, 1};
    const Mesh mesh = GltfImport::Import(f.Glb(), Glb);
    ASSERT_EQ(mesh.Normals().size(), 8u);
    // The sum (1, 0, 1) has length sqrt(2), so each non-zero component becomes sqrt(0.5), about
    // 0.707.
    const float half = std::sqrt(0.5f);
    for (std::size_t i = 0; i < 4; ++i) {
        // (0, 0, 1) + (1, 0, 0) in the file, made unit, then X mirrored.
        ExpectVec3Near(mesh.Normals()[i], {-half, 0, half}, "morphed normal " + std::to_string(i));
        ExpectVec3Near(mesh.Normals()[i + 4], {0, 0, 1}, "unmorphed normal " + std::to_string(i + 4));
    }
    // The target holds only NORMAL, so the positions of both copies stay as they were.
    EXPECT_EQ(mesh.Vertices(), Joined(QuadPositions, QuadPositions));
}

// The suffix has to include its dot: "Meshes/glb" ends in the right letters and is still not a
// glTF path.
TEST(GltfImport, HandlesOnlyGltfPaths) {
    EXPECT_TRUE(GltfImport::Handles("Meshes/Post.glb"));
    EXPECT_TRUE(GltfImport::Handles("Meshes/Post.gltf"));
    EXPECT_FALSE(GltfImport::Handles("Meshes/Tooth"));
    EXPECT_FALSE(GltfImport::Handles("Meshes/glb"));
    EXPECT_FALSE(GltfImport::Handles("Cylinder"));
}

// The byte offset of an accessor's data in the fixture's binary buffer.
std::size_t DataOffset(const GltfFixture& f, int accessor) {
    // Follows the accessor to its buffer view and takes the offset from there, so the accessor
    // must have a view; one made by AddZeros does not qualify. Callers add to the result: for
    // accessor 3, whose indices are 16-bit, adding 2 reaches the low byte of the second index.
    const Json& view = f.document["bufferViews"][f.document["accessors"][accessor]["bufferView"].get<int>()];
    return view["byteOffset"].get<std::size_t>();
}

struct BadFile {
    const char* name;
    std::function<void(GltfFixture&)> editFixture; // before writing
    std::function<void(std::string&)> editFile;    // after writing
    std::vector<std::string> fragments;            // each must be in the message
    bool text = false;                             // written as .gltf rather than .glb
};

std::vector<BadFile> BadFiles() {
    const auto none = [](GltfFixture&) {};
    const auto same = [](std::string&) {};
    // The byte edits rely on the layout Glb() writes: magic at 0, version at 4, total length at 8,
    // length of the JSON chunk at 12, its type at 16 and the JSON text from 20 on. Each row plants
    // its fault in an otherwise good quad, and the fragments tie the error to that fault, so a
    // different complaint does not pass.
    return {
        {"empty file", none, [](std::string& file) { file.clear(); }, {"truncated"}},
        {"shorter than the header", none, [](std::string& file) { file.resize(10); }, {"truncated"}},
        {"bad magic", none, [](std::string& file) { file[0] = 'x'; }, {"bad magic"}},
        {"unknown version", none, [](std::string& file) { GltfFixture::SetWord(file, 4, 1); }, {"version 1"}},
        {"cut short", none, [](std::string& file) { file.resize(file.size() - 8); }, {"truncated", "length"}},
        {"JSON chunk runs past the end",
         none,
         [](std::string& file) { GltfFixture::SetWord(file, 12, 0x7FFFFFF0u); },
         {"truncated chunk"}},
        {"binary chunk runs past the end",
         none,
         [](std::string& file) {
             // Reads the low two bytes of the JSON chunk's length, enough while the document stays
             // below 65536 bytes. The casts keep bytes above 127 from turning negative. The binary
             // chunk's length word follows the JSON text, at 20 + json.
             const std::size_t json =
                 static_cast<unsigned char>(file[12]) | static_cast<unsigned char>(file[13]) << 8;
             GltfFixture::SetWord(file, 20 + json, 4096);
         },
         {"truncated chunk"}},
        {"first chunk is not the document",
         none,
         [](std::string& file) { file[16] = 'X'; },
         {"not the JSON document"}},
        {"document is not JSON",
         none,
         [](std::string& file) { file[20] = '#'; },
         {"not a readable glTF document"}},
        {"no POSITION",
         [](GltfFixture& f) { f.document["meshes"][0]["primitives"][0]["attributes"].erase("POSITION"); },
         same,
         {"mesh 0, primitive 0", "missing accessor", "POSITION"}},
        {"POSITION names no accessor",
         [](GltfFixture& f) { f.document["meshes"][0]["primitives"][0]["attributes"]["POSITION"] = 42; },
         same,
         {"42"}},
        {"indices name no accessor",
         [](GltfFixture& f) { f.document["meshes"][0]["primitives"][0]["indices"] = 42; },
         same,
         {"indices accessor"}},
        {"lines",
         [](GltfFixture& f) { f.document["meshes"][0]["primitives"][0]["mode"] = 1; },
         same,
         {"primitive 0", "mode 1 (lines)", "not a triangle list"}},
        {"triangle strip",
         [](GltfFixture& f) { f.document["meshes"][0]["primitives"][0]["mode"] = 5; },
         same,
         {"mode 5 (a triangle strip)"}},
        {"index out of range",
         [](GltfFixture& f) { f.binary[DataOffset(f, 3) + 2] = 9; },
         same,
         {"primitive 0", "index out of range", "is 9", "4 vertices"}},
        {"indices do not make whole triangles",
         [](GltfFixture& f) { f.document["accessors"][3]["count"] = 5; },
         same,
         {"5 indices do not make whole triangles"}},
        {"elements run past their buffer view",
         [](GltfFixture& f) { f.document["accessors"][0]["count"] = 5; },
         same,
         {"POSITION", "accessor 0", "run past the end of its buffer view"}},
        {"offset past the buffer view",
         [](GltfFixture& f) { f.document["accessors"][0]["byteOffset"] = 40; },
         same,
         {"accessor 0", "run past the end"}},
        {"buffer view runs past its buffer",
         [](GltfFixture& f) { f.document["bufferViews"][0]["byteLength"] = 4096; },
         same,
         {"past the end"}},
        {"stride shorter than an element",
         [](GltfFixture& f) { f.document["bufferViews"][0]["byteStride"] = 4; },
         same,
         {"accessor 0", "stride"}},
        {"positions are pairs",
         [](GltfFixture& f) { f.document["accessors"][0]["type"] = "VEC2"; },
         same,
         {"POSITION", "holds VEC2 of 32-bit floats where VEC3 of 32-bit floats is needed"}},
        {"positions are whole numbers",
         [](GltfFixture& f) { f.document["accessors"][0]["componentType"] = GltfFixture::UnsignedShort; },
         same,
         {"POSITION", "holds VEC3 of unsigned 16-bit numbers where VEC3 of 32-bit floats"}},
        {"indices are signed",
         [](GltfFixture& f) { f.document["accessors"][3]["componentType"] = 5122; },
         same,
         {"indices", "holds SCALAR of signed 16-bit numbers where SCALAR of unsigned"}},
        {"uv whole numbers not normalised",
         [](GltfFixture& f) { f.document["accessors"][2]["componentType"] = GltfFixture::UnsignedByte; },
         same,
         {"TEXCOORD_0", "not normalised"}},
        {"fewer normals than positions",
         [](GltfFixture& f) { f.document["accessors"][1]["count"] = 3; },
         same,
         {"NORMAL", "3 values for 4 positions"}},
        {"position not finite",
         [](GltfFixture& f) {
             const float nan = std::numeric_limits<float>::quiet_NaN();
             // Four bytes in is the y of vertex 0. The value goes into the binary data because
             // JSON has no way to write it.
             std::memcpy(f.binary.data() + DataOffset(f, 0) + 4, &nan, 4);
         },
         same,
         {"vertex 0", "position", "not a finite number"}},
        {"node with an infinite scale",
         [](GltfFixture& f) {
             // 1e300 is a valid JSON number and fits a double, but it lies beyond the range of a
             // 32-bit float.
             f.document["nodes"][0]["matrix"] = {1e300, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
         },
         same,
         {"not a finite number"}},
        {"node names no mesh", [](GltfFixture& f) { f.document["nodes"][0]["mesh"] = 7; }, same, {"mesh 7"}},
        {"scene names no node",
         [](GltfFixture& f) { f.document["scenes"][0]["nodes"] = {5}; },
         same,
         {"node 5"}},
        {"node names no child",
         [](GltfFixture& f) {
             f.document["nodes"][0] = {{"children", {6}}};
         },
         same,
         {"node 6"}},
        {"no mesh at all",
         [](GltfFixture& f) {
             f.document.erase("meshes");
             // The node's reference goes as well; otherwise it would name a mesh that does not
             // exist, which is a different fault.
             f.document["nodes"][0].erase("mesh");
         },
         same,
         {"no mesh"}},
        {"mesh without triangles",
         [](GltfFixture& f) { f.document["accessors"][3]["count"] = 0; },
         same,
         {"mesh 0", "no triangles"}},
        {"sparse index out of range",
         [](GltfFixture& f) {
             // Four elements allow indices 0 to 3. The message counts sparse entries from zero, so
             // the 4 is entry 1.
             f.MakeSparse(0, std::vector<std::uint16_t>{1, 4}, GltfFixture::UnsignedShort,
                          std::vector<float>(6, 0.0f));
         },
         same,
         {"POSITION", "accessor 0", "sparse index 1 is 4, beyond its 4 elements"}},
        {"sparse count beyond the accessor",
         [](GltfFixture& f) {
             // The indices themselves all lie within 0 to 3; only their number, five for four
             // elements, is at fault.
             f.MakeSparse(0, std::vector<std::uint8_t>{0, 1, 2, 3, 3}, GltfFixture::UnsignedByte,
                          std::vector<float>(15, 0.0f));
         },
         same,
         {"POSITION", "accessor 0", "sparse count of 5 is beyond its 4 elements"}},
        {"sparse values run past their buffer view",
         [](GltfFixture& f) {
             // Two elements are announced, but three floats hold just one VEC3.
             f.MakeSparse(0, std::vector<std::uint8_t>{0, 1}, GltfFixture::UnsignedByte,
                          std::vector<float>(3, 0.0f));
         },
         same,
         {"accessor 0 (sparse values)", "its 2 elements run past the end of its buffer view"}},
        {"sparse indices name no buffer view",
         [](GltfFixture& f) {
             f.MakeSparse(0, std::vector<std::uint8_t>{0}, GltfFixture::UnsignedByte,
                          std::vector<float>(3, 0.0f));
             // The sparse block is built correctly first and then redirected, so the missing view
             // is its only fault.
             f.document["accessors"][0]["sparse"]["indices"]["bufferView"] = 40;
         },
         same,
         {"accessor 0 (sparse indices) names buffer view 40, which does not exist"}},
        {"sparse indices are signed",
         [](GltfFixture& f) {
             // 5122 is glTF's code for signed 16-bit numbers, for which the fixture has no
             // constant.
             f.MakeSparse(0, std::vector<std::int16_t>{0}, 5122, std::vector<float>(3, 0.0f));
         },
         same,
         {"accessor 0", "sparse indices are signed 16-bit numbers"}},
        {"more zeros than an importer reads",
         [](GltfFixture& f) {
             // A few characters of JSON ask for 100,000,000 * 12 bytes, about 1.2 GB. With no
             // buffer view there is no data whose size could bound the count, hence the separate
             // limit.
             f.document["meshes"][0]["primitives"][0]["attributes"]["POSITION"] =
                 f.AddZeros("VEC3", GltfFixture::Float, 100'000'000);
         },
         same,
         {"POSITION", "100000000 elements without a buffer view would take more than 64 MiB"}},
        {"default weights without morph targets",
         [](GltfFixture& f) { f.document["meshes"][0]["weights"] = {1}; },
         same,
         {"mesh 0", "1 default weights for 0 morph targets"}},
        {"a node's weights for another count of targets",
         [](GltfFixture& f) {
             // Reuses the positions as displacements, just to have one target for the two weights
             // to disagree with.
             f.document["meshes"][0]["primitives"][0]["targets"] = {{{"POSITION", 0}}};
             f.document["nodes"][0]["weights"] = {1, 0.5};
         },
         same,
         {"node 0", "2 weights for 1 morph targets"}},
        {"primitives with different morph targets",
         [](GltfFixture& f) {
             // Copied before the first primitive gets its target, so the second has none.
             Json second = f.document["meshes"][0]["primitives"][0];
             f.document["meshes"][0]["primitives"][0]["targets"] = {{{"POSITION", 0}}};
             f.document["meshes"][0]["primitives"].push_back(second);
         },
         same,
         {"primitive 1", "0 morph targets where the first primitive has 1"}},
        {"fewer displacements than positions",
         [](GltfFixture& f) {
             // Nine floats are 3 displacements for the quad's 4 vertices.
             f.document["meshes"][0]["primitives"][0]["targets"] = {
                 {{"POSITION", f.AddAccessor(std::vector<float>(9, 0.0f), "VEC3", GltfFixture::Float, 3)}}};
         },
         same,
         {"morph target 0, POSITION", "3 values for 4 positions"}},
        {"buffer in another file",
         none,
         [](std::string& file) {
             // The `buffers` entry is added only when the fixture is written out, so the text has
             // to be parsed again to change its uri.
             Json doc = Json::parse(file);
             doc["buffers"][0]["uri"] = "Fixture.bin";
             file = doc.dump();
         },
         {"Fixture.bin", "a buffer must be inside the file"},
         true},
        {"text that is not JSON",
         none,
         [](std::string& file) { file = "{\"asset\": "; },
         {"not a readable glTF document"},
         true},
    };
}

TEST(GltfImport, CorruptFilesAreContentErrorsNamingTheFileAndTheFault) {
    for (const BadFile& row : BadFiles()) {
        GltfFixture f = Quad();
        row.editFixture(f);
        std::string file = row.text ? f.Gltf() : f.Glb();
        row.editFile(file);
        const char* name = row.text ? Gltf : Glb;
        try {
            GltfImport::Import(file, name);
            ADD_FAILURE() << row.name << ": imported without an error";
        } catch (const Kiln::ContentError& error) {
            const std::string message = error.what();
            // Searching backwards from position 0 can match only at the start, so the message must
            // begin with the file's name.
            EXPECT_EQ(message.rfind(std::string(name) + ": ", 0), 0u) << row.name << ": " << message;
            for (const std::string& fragment : row.fragments) {
                EXPECT_NE(message.find(fragment), std::string::npos)
                    << row.name << ": \"" << fragment << "\" is not in: " << message;
            }
        } catch (const std::exception& error) {
            // An exception of another kind, such as one of the JSON library's own, counts as a
            // failure: callers should have to deal with ContentError alone.
            ADD_FAILURE() << row.name << ": not a content error: " << error.what();
        }
    }
}

// Every prefix of a good file: whatever is cut off, the answer is a content error, never a crash.
TEST(GltfImport, EveryTruncationOfAGoodFileIsAContentError) {
    const std::string file = Quad().Glb();
    // Runs from 0 bytes up to one byte short of the whole file, which would import without an
    // error.
    for (std::size_t size = 0; size < file.size(); ++size) {
        EXPECT_THROW(GltfImport::Import(file.substr(0, size), Glb), Kiln::ContentError) << size << " bytes";
    }
}

// Each byte of a good file spoiled in turn: the file still imports or is a content error, nothing else
// (the sanitizer build shows any read outside the bytes).
// The second file has sparse substitutions, zeros without a buffer view and morph targets.
TEST(GltfImport, ASpoiledByteAnywhereIsAtWorstAContentError) {
    GltfFixture morphed = Quad();
    AddMorphTargets(morphed);
    // Makes the base positions sparse too, after the morph targets have been added, so one file
    // covers these reading paths together.
    morphed.MakeSparse(0, std::vector<std::uint8_t>{2}, GltfFixture::UnsignedByte,
                       std::vector<float>{1, 1, 5});
    for (const std::string& good : {Quad().Glb(), morphed.Glb()}) {
        for (std::size_t at = 0; at < good.size(); ++at) {
            std::string file = good;
            // Xor with a value that is not zero changes the byte whatever it held, so no round
            // tests the good file by accident.
            file[at] = static_cast<char>(file[at] ^ 0xA5);
            try {
                // The mesh is dropped: many spoiled bytes, such as one inside a coordinate, still
                // leave a file that can be read.
                GltfImport::Import(file, Glb);
            } catch (const Kiln::ContentError&) {
            } catch (const std::exception& error) {
                ADD_FAILURE() << "byte " << at << " of " << good.size()
                              << ": not a content error: " << error.what();
            }
        }
    }
}

// The gate post the game ships: it stands on its origin, and every face and normal points outward.
TEST(GltfImport, TheShippedGatePostIsSound) {
    // The environment variable overrides the content folder. Without it the folder is found from
    // this source file's own path, three levels above its directory.
    const char* root = std::getenv("VARNHOLT_CONTENT");
    const Kiln::ContentRoot content(root
                                        ? std::filesystem::path(root)
                                        : std::filesystem::path(__FILE__).parent_path() / "../../../content");
    // The resource path already carries its extension, so the one passed here is empty.
    const auto bytes = content.ReadText("Meshes/GatePost.glb", "");
    // Ends the test here, because the optional is dereferenced next.
    ASSERT_TRUE(bytes) << "content/Meshes/GatePost.glb is missing";
    const Mesh mesh = GltfImport::Import(*bytes, "Meshes/GatePost.glb");
    ASSERT_GT(mesh.Triangles().size(), 0u);
    EXPECT_NEAR(mesh.Bounds().Min().y, 0.0f, 1e-5f);
    EXPECT_NEAR(mesh.Bounds().center.x, 0.0f, 1e-3f);
    EXPECT_NEAR(mesh.Bounds().center.z, 0.0f, 1e-3f);
    for (std::size_t i = 0; i < mesh.Normals().size(); ++i) {
        const Vec3 n = mesh.Normals()[i];
        const Vec3 p = mesh.Vertices()[i];
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-4f) << "vertex " << i;
        // The horizontal part of the normal must not point back towards the vertical axis through
        // the origin. Faces looking straight up or down give 0, so zero is allowed, with a little
        // room for rounding.
        EXPECT_GE(n.x * p.x + n.z * p.z, -1e-4f) << "vertex " << i << " faces the post's axis";
    }
    ExpectFacesAgreeWithNormals(mesh);
}

} // namespace
