/*
 * Loads a scene from a temporary content folder through a real engine and checks that mesh fields
 * written as text become meshes, both for a primitive's name and for a file path without its
 * extension. It then reloads the scene to see the old objects replaced.
 */
#include "render/MeshFilter.hpp"
#include "runtime/Engine.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class EngineContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() / ("varnholt-engine-content-" + std::to_string(::getpid()));
        fs::create_directories(root / "Scenes");
        fs::create_directories(root / "Meshes");
    }
    void TearDown() override { fs::remove_all(root); }
    void Write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }

    fs::path root;
};

TEST_F(EngineContentTest, MeshFieldsResolvePrimitivesAndMeshFilesFromTheContentRoot) {
    Write("Meshes/Tri.json", R"({"version":1,"vertices":[[0,0,0],[1,0,0],[0,1,0]],"triangles":[0,1,2]})");
    Write("Scenes/Game.json", R"({"version":1,"objects":[
        {"name":"box","components":[{"type":"MeshFilter","fields":{"mesh":"Box"}}]},
        {"name":"tri","components":[{"type":"MeshFilter","fields":{"mesh":"Meshes/Tri"}}]}]})");
    Kiln::EngineSetup setup;
    setup.contentRoot = root;
    Kiln::Engine engine(std::move(setup));
    engine.Scenes().LoadSceneNow("Game");
    auto* box = engine.World().FindByName("box")->GetComponent<Kiln::MeshFilter>();
    auto* tri = engine.World().FindByName("tri")->GetComponent<Kiln::MeshFilter>();
    ASSERT_TRUE(box->mesh && tri->mesh);
    // One triangle has three indices, so a larger count tells the box from the mesh in the file.
    EXPECT_GT(box->mesh->Triangles().size(), 3u);
    EXPECT_EQ(tri->mesh->Vertices().size(), 3u);

    engine.Scenes().LoadScene("Game"); // a reload at the frame's safe point rebuilds everything
    const Kiln::ObjectRef before(engine.World().FindByName("box"));
    engine.RunFrames(1);
    EXPECT_FALSE(before);
    // Two objects and not four: the old pair went when the new pair came.
    EXPECT_EQ(engine.World().ObjectCount(), 2u);
}

} // namespace
