/*
 * Writes navigation meshes and a scene to a temporary folder, registers the controllers, and
 * checks that the meshes load through the asset cache and through a scene component. The fixture
 * builds the content root, cache and registry over that folder, and RegisterControllers connects
 * them before a test asks for anything. One test loads files directly, and the other follows a
 * mesh path from a scene into the navigation system.
 */
#include "Quillbeam/Registration/RegisterControllers.hpp"

#include "assets/ContentRoot.hpp"
#include "assets/SceneManager.hpp"
#include "navigation/NavMeshSource.hpp"
#include "navigation/NavigationSystem.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// A content folder of its own with a good and a bad navigation mesh file and a scene using the good one.
class NavigationContent : public ::testing::Test {
protected:
    // The process id keeps test processes running at the same time out of each other's folders.
    NavigationContent()
        : _directory(std::filesystem::temp_directory_path() /
                     ("quillbeam-navigation-" + std::to_string(::getpid()))) {
        Write("Navigation/Square.json",
              R"({"version": 1, "vertices": [[0, 0, 0], [4, 0, 0], [4, 0, 4], [0, 0, 4]],
                                            "triangles": [0, 2, 1, 0, 3, 2], "areas": [0, 2]})");
        Write("Navigation/Bad.json", R"({"version": 1, "vertices": [[0, 0, 0], [1, 0, 0], [2, 0, 0]],
                                         "triangles": [0, 1, 2]})");
        Write("Scenes/Ground.json", R"({"version": 1, "objects": [{"name": "Ground", "position": [10, 1, 0],
            "components": [{"type": "NavMeshSource", "fields": {"navMesh": "Navigation/Square"}}]}]})");
        Quillbeam::RegisterControllers(registry, assets);
    }
    ~NavigationContent() override {
        // The error_code overload reports failure without throwing, which matters because an
        // exception leaving a destructor ends the program.
        std::error_code ignored;
        std::filesystem::remove_all(_directory, ignored);
    }
    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((_directory / path).parent_path());
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // anything loads it.
        std::ofstream(_directory / path) << text;
    }

    // Declaration order matters: root is built from _directory and assets from root.
    std::filesystem::path _directory;
    Kiln::ContentRoot root{_directory};
    Kiln::AssetCache assets{root};
    Kiln::ComponentRegistry registry;

    // Navigation mesh files are a kind with a loader of its own, asked for by type.
    std::shared_ptr<Kiln::WalkableTriangles> Triangles(std::string_view path) {
        // The cast is unchecked and holds because the same type is passed to Load. A null result
        // stays null, as for a missing file.
        return std::static_pointer_cast<Kiln::WalkableTriangles>(
            assets.Load(path, typeid(Kiln::WalkableTriangles)));
    }
};

TEST_F(NavigationContent, NavigationMeshFilesLoadOnceAndBadOnesAreContentErrorsNamingTheFile) {
    const auto square = Triangles("Navigation/Square");
    ASSERT_TRUE(square);
    EXPECT_EQ(square->TriangleCount(), 2);
    EXPECT_EQ(square->areas, (std::vector<int>{0, 2}));
    // Compares pointers, so equal contents loaded a second time would fail.
    EXPECT_EQ(Triangles("Navigation/Square"), square);
    EXPECT_FALSE(Triangles("Navigation/Missing"));
    try {
        Triangles("Navigation/Bad");
        ADD_FAILURE() << "accepted";
    } catch (const Kiln::ContentError& error) {
        // The three vertices lie on the x axis at 0, 1 and 2, so the triangle has no area.
        EXPECT_STREQ(error.what(),
                     "Navigation/Bad.json: triangle 0 is degenerate (it has no area seen from above)");
    }
}

TEST_F(NavigationContent, ASceneNamesItsNavigationMeshByPathInItsSourcesSpace) {
    Kiln::World world{1};
    Kiln::NavigationSystem navigation{world};
    Kiln::SceneManager scenes{world, registry, assets};
    scenes.LoadSceneNow("Ground");
    ASSERT_EQ(navigation.Mesh().TriangleCount(), 2);
    const Kiln::NavMeshHit hit = navigation.FindNearestPoint({11, 5, 1}, 10, 1);
    ASSERT_TRUE(hit.found); // the area-0 half, placed at (10, 1, 0)
    // The source's position (10, 1, 0) is added to the mesh point (1, 0, 1), giving (11, 1, 1).
    // That point lies on the diagonal shared by both triangles.
    EXPECT_NEAR(glm::length(hit.point - Kiln::Vec3(11, 1, 1)), 0, 1e-5f);
}

} // namespace
