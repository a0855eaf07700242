/*
 * Follows mesh content from JSON to components: parsing a mesh file, finding meshes by name in a
 * library, and loading the declared fields of components that use them. The parser's tests start
 * from one valid tetrahedron and patch it for each fault. The library answers for built-in
 * primitives itself and asks its file loader for other names, and the component test reaches such
 * a library through a small load context.
 */
#include "render/LineRenderer.hpp"
#include "render/MeshFile.hpp"
#include "render/MeshFilter.hpp"
#include "render/MeshLibrary.hpp"
#include "render/MeshRenderer.hpp"
#include "render/Primitives.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using Kiln::ContentError;
using Kiln::Json;
using Kiln::MeshFile;
using Kiln::Vec3;

// The corner order of each triangle matters, since normals are computed from it. For 0, 2, 1 the
// edges {0, 1, 0} and {1, 0, 0} have the cross product {0, 0, -1}, which points out of the solid;
// swapping two corners would turn that face inwards.
const char* const Tetrahedron = R"({"version": 1,
    "vertices": [[0, 0, 0], [1, 0, 0], [0, 1, 0], [0, 0, 1]],
    "triangles": [0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3]})";

TEST(MeshFile, ReadsVerticesAndTrianglesAndComputesTheRest) {
    const Kiln::Mesh mesh = MeshFile::Parse(Json::parse(Tetrahedron), "Meshes/Tetra");
    EXPECT_EQ(mesh.Name(), "Meshes/Tetra");
    EXPECT_EQ(mesh.VertexCount(), 4);
    EXPECT_EQ(mesh.Triangles().size(), 12u);
    // The file gives neither normals nor tangents, so these are computed, one for each vertex.
    EXPECT_EQ(mesh.Normals().size(), 4u);
    EXPECT_EQ(mesh.Tangents().size(), 4u);
    EXPECT_EQ(mesh.Bounds().Min(), (Vec3{0, 0, 0}));
    EXPECT_EQ(mesh.Bounds().Max(), (Vec3{1, 1, 1}));
    // The origin corner's normal points away from the solid.
    EXPECT_LT(mesh.Normals()[0].x, 0);
    EXPECT_LT(mesh.Normals()[0].y, 0);
    EXPECT_LT(mesh.Normals()[0].z, 0);
}

TEST(MeshFile, KeepsGivenNormalsAndUv) {
    Json json = Json::parse(Tetrahedron);
    // No face of the solid points straight up, so finding this value after parsing shows that the
    // given normals were not recomputed.
    json["normals"] = Json::parse("[[0,1,0],[0,1,0],[0,1,0],[0,1,0]]");
    json["uv"] = Json::parse("[[0,0],[1,0],[0,1],[1,1]]");
    const Kiln::Mesh mesh = MeshFile::Parse(json, "m");
    EXPECT_EQ(mesh.Normals()[3], (Vec3{0, 1, 0}));
    EXPECT_EQ(mesh.Uv()[3], (Kiln::Vec2{1, 1}));
}

TEST(MeshFile, BadFilesAreContentErrorsThatNameTheFileAndTheFault) {
    struct Case {
        const char* name;
        std::string edit; // a JSON merge patch applied to the tetrahedron
        const char* message;
    };
    // In a merge patch null removes a key and an array replaces the old one whole. The patches
    // with three vertices leave triangles that still use index 3, so the parser has to report the
    // vertex fault before it gets to the indices. For "index outside", 4 is the first bad index,
    // as the four vertices are 0 to 3.
    const Case cases[] = {
        {"newer version", R"({"version": 2})", "version 2 is newer than this program knows (1)"},
        {"no version", R"({"version": null})", "needs a whole-number \"version\""},
        {"no vertices", R"({"vertices": null})", "missing \"vertices\""},
        {"index outside", R"({"triangles": [0, 1, 4]})", "triangle index 4"},
        {"negative index", R"({"triangles": [0, -1, 2]})", "triangle index -1"},
        {"not triangles", R"({"triangles": [0, 1]})", "not a multiple of three"},
        {"short vertex", R"({"vertices": [[0, 0], [1, 0, 0], [0, 1, 0]]})",
         "\"vertices\"[0] must be an array of 3"},
        {"text number", R"({"vertices": [[0, "a", 0], [1, 0, 0], [0, 1, 0]]})", "not a finite number"},
        {"normal count", R"({"normals": [[0, 1, 0]]})", "1 normals for 4 vertices"},
    };
    for (const Case& c : cases) {
        Json json = Json::parse(Tetrahedron);
        json.merge_patch(Json::parse(c.edit));
        try {
            MeshFile::Parse(json, "Meshes/Bad");
            // Reached only if parsing succeeds. An exception of another type is not caught below
            // and fails the test as well.
            ADD_FAILURE() << c.name << ": no error";
        } catch (const ContentError& error) {
            const std::string message = error.what();
            // The message must name both the file and the fault, so that whoever edits the content
            // can find it.
            EXPECT_NE(message.find("Meshes/Bad"), std::string::npos) << c.name << ": " << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
        }
    }
    // JSON text has no way to write NaN, so it is put into the parsed value directly.
    Json infinite = Json::parse(Tetrahedron);
    infinite["vertices"][0][0] = std::nan("");
    EXPECT_THROW(MeshFile::Parse(infinite, "Meshes/Bad"), ContentError);
}

TEST(MeshLibrary, FindsPrimitivesWithoutALoaderAndLoadsEachFileOnce) {
    Kiln::MeshLibrary library;
    // This compares pointers, so the library must hand out the shared primitive itself, not an
    // equal copy.
    EXPECT_EQ(library.Find("Capsule"), Kiln::Primitives::Capsule());
    // With no loader an unknown name gives null and no exception. The same name is found once a
    // loader is set, so this miss must not be remembered.
    EXPECT_EQ(library.Find("Meshes/Tetra"), nullptr);

    int loads = 0;
    library.SetFileLoader([&](std::string_view path) -> std::shared_ptr<const Kiln::Mesh> {
        ++loads;
        if (path != "Meshes/Tetra") {
            return nullptr;
        }
        return std::make_shared<const Kiln::Mesh>(MeshFile::Parse(Json::parse(Tetrahedron), path));
    });
    const auto first = library.Find("Meshes/Tetra");
    ASSERT_TRUE(first);
    // The same pointer comes back and the count stays at 1, so the second request is answered from
    // what the library kept.
    EXPECT_EQ(library.Find("Meshes/Tetra"), first);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(library.Find("Box"), Kiln::Primitives::Box()); // primitives never reach the loader
    EXPECT_EQ(library.Find("Meshes/Missing"), nullptr);
    // The loader has run once for the tetrahedron and once for the missing file. Box added
    // nothing.
    EXPECT_EQ(loads, 2);
}

// What a content loader gives the field loading: meshes by name from a library, nothing else.
class MeshContext : public Kiln::FieldLoadContext {
public:
    Kiln::SceneObject* FindObject(std::string_view) override { return nullptr; }
    Kiln::SceneObject* LoadTemplate(std::string_view) override { return nullptr; }
    std::shared_ptr<void> LoadAsset(std::string_view path, std::type_index type) override {
        // The result is a shared_ptr<void>, which no longer knows its type, so a request for
        // anything but a mesh has to be turned away before the cast.
        if (type != typeid(Kiln::Mesh)) {
            return nullptr;
        }
        // The library hands out const meshes, and a pointer to const cannot become a
        // shared_ptr<void>, hence the cast. A null from the library stays null.
        return std::const_pointer_cast<Kiln::Mesh>(library.Find(path));
    }
    // Has no file loader, so only the primitives can be found through it.
    Kiln::MeshLibrary library;
};

TEST(RenderContent, ComponentsLoadTheirDeclaredFields) {
    Kiln::World world{1};
    Kiln::SceneObject& object = world.CreateObject("rock");
    MeshContext context;
    context.file = "Scenes/Test";
    context.object = "rock";

    auto& filter = object.AddComponent<Kiln::MeshFilter>();
    Kiln::LoadDeclaredFields(filter, Json::parse(R"({"mesh": "Wedge"})"), context);
    EXPECT_EQ(filter.SharedMesh(), Kiln::Primitives::Wedge());

    auto& renderer = object.AddComponent<Kiln::MeshRenderer>();
    // Covers both ways to write a colour, an array of numbers and a hex string, where "#00FF00"
    // becomes opaque green. The second entry names no shader and must end up with "lit".
    Kiln::LoadDeclaredFields(renderer, Json::parse(R"({"materials": [
        {"shader": "unlit", "color": [1, 0, 0, 1], "colors": {"_Rim": "#00FF00"}}, {"name": "second"}]})"),
                             context);
    ASSERT_EQ(renderer.Materials().size(), 2u);
    EXPECT_EQ(renderer.Materials()[0].shader, "unlit");
    EXPECT_EQ(renderer.Materials()[0].color, (Kiln::Color{1, 0, 0, 1}));
    EXPECT_EQ(renderer.Materials()[0].GetColor("_Rim"), (Kiln::Color{0, 1, 0, 1}));
    EXPECT_EQ(renderer.Materials()[1].shader, "lit");

    auto& line = object.AddComponent<Kiln::LineRenderer>();
    Kiln::LoadDeclaredFields(line, Json::parse(R"({"positions": [[0, 0, 0], [1, 2, 3]], "width": 4})"),
                             context);
    EXPECT_EQ(line.PositionCount(), 2);
    EXPECT_EQ(line.GetPosition(1), (Vec3{1, 2, 3}));
    EXPECT_EQ(line.Width(), 4);

    // The context returns null for this name, and loading reports that as an error instead of
    // leaving the filter without a mesh.
    EXPECT_THROW(Kiln::LoadDeclaredFields(filter, Json::parse(R"({"mesh": "Meshes/None"})"), context),
                 ContentError);
}

TEST(LineRenderer, PositionsGrowShrinkAndCheckTheirIndex) {
    Kiln::World world{1};
    auto& line = world.CreateObject("line").AddComponent<Kiln::LineRenderer>();
    line.SetPositionCount(2);
    line.SetPosition(1, {5, 6, -1});
    // Growing keeps the positions already set and adds the new one at the origin.
    line.SetPositionCount(3);
    EXPECT_EQ(line.Positions(), (std::vector<Vec3>{{0, 0, 0}, {5, 6, -1}, {0, 0, 0}}));
    // With three positions the valid indices are 0 to 2, so 3 is the first one past the end.
    EXPECT_THROW(line.SetPosition(3, {}), std::out_of_range);
    EXPECT_THROW(line.GetPosition(-1), std::out_of_range);
    // A negative count is taken as zero and empties the line.
    line.SetPositionCount(-4);
    EXPECT_EQ(line.PositionCount(), 0);
}

} // namespace
