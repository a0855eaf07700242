/*
 * Checks how NavMeshFile::Parse turns JSON into WalkableTriangles. Both tests start from the same
 * valid square: one reads it with and without areas, the other merges a small patch into it and
 * expects a ContentError. Faults of the file's form and faults of the mesh it describes both have
 * to surface from Parse, before any NavMesh is built.
 */
#include "navigation/NavMesh.hpp"
#include "navigation/NavMeshFile.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using Kiln::Json;
using Kiln::NavMeshFile;

// Four corners of a 2 x 2 square, cut along the diagonal from vertex 0 to vertex 2. The optional
// areas are left out, so the first test can see their default.
const char* const Square = R"({"version": 1,
    "vertices": [[0, 0, 0], [2, 0, 0], [2, 0, 2], [0, 0, 2]],
    "triangles": [0, 2, 1, 0, 3, 2]})";

TEST(NavMeshFile, ReadsTheTrianglesWithAreaZeroUnlessAreasAreGiven) {
    const Kiln::WalkableTriangles plain = NavMeshFile::Parse(Json::parse(Square), "Navigation/Square.json");
    EXPECT_EQ(plain.TriangleCount(), 2);
    EXPECT_EQ(plain.areas, (std::vector<int>{0, 0}));
    Json withAreas = Json::parse(Square);
    withAreas["areas"] = {4, 0};
    EXPECT_EQ(NavMeshFile::Parse(withAreas, "f").areas, (std::vector<int>{4, 0}));
}

TEST(NavMeshFile, BadFilesAreContentErrorsThatNameTheFileAndTheFault) {
    struct Case {
        const char* name;
        // Follows JSON merge patch rules: a null removes the key, an array replaces the old one
        // whole, and keys not mentioned stay. So {"version": null} tests a file with no version,
        // and a patch for one vertex has to repeat the other three.
        const char* patch; // merged into the square
        const char* message;
    };
    const Case cases[] = {
        {"newer version", R"({"version": 2})", "version 2 is not one this program reads"},
        {"no version", R"({"version": null})", "needs a whole-number \"version\""},
        {"unknown key", R"({"normals": []})", "unknown key \"normals\""},
        {"no vertices", R"({"vertices": null})", "\"vertices\" must be an array"},
        {"short vertex", R"({"vertices": [[0, 0], [2, 0, 0], [2, 0, 2], [0, 0, 2]]})",
         "\"vertices\"[0] must be an array of 3"},
        {"fractional index", R"({"triangles": [0, 2.5, 1]})", "\"triangles\"[1] holds 2.5"},
        {"index outside", R"({"triangles": [0, 2, 7]})", "names vertex 7"},
        {"degenerate", R"({"triangles": [0, 1, 1]})", "triangle 0 is degenerate"},
        {"empty", R"({"vertices": [], "triangles": []})", "the navigation mesh is empty"},
        {"areas not a list", R"({"areas": 3})", "\"areas\" must be an array"},
        {"too few areas", R"({"areas": [0]})", "1 areas for 2 triangles"},
        {"area too large", R"({"areas": [0, 40]})", "triangle 1 has area 40"},
    };
    for (const Case& c : cases) {
        // Parsed anew for each case, because merge_patch changes the object in place.
        Json json = Json::parse(Square);
        json.merge_patch(Json::parse(c.patch));
        try {
            NavMeshFile::Parse(json, "Navigation/Bad.json");
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const Kiln::ContentError& error) {
            const std::string what = error.what();
            // The name given to Parse must come first in the message, so that a reader knows which
            // file to mend.
            EXPECT_EQ(what.rfind("Navigation/Bad.json: ", 0), 0u) << c.name << ": " << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << c.name << ": " << what;
        }
    }
}

} // namespace
