/*
 * Checks how a content root turns a resource path into a file below its folder, and how it reads
 * that file. FileFor validates the path and appends an extension; ReadText applies the same
 * validation and then gives the bytes, or none when no file exists. The tests keep three outcomes
 * apart that callers must not confuse: a refused path, a missing file and an unreadable one.
 */
#include "TestContent.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kiln::ContentError;
using Kiln::ContentRoot;
using KilnTests::ContentDirectory;

// A path that has to be refused, with the part of the message that tells which rule refused it.
struct RefusedPath {
    std::string path;
    std::string reason; // a fragment of the message
};

TEST(ContentRootTest, RefusesEveryPathThatCouldLeaveTheRoot) {
    // Paths are judged by their segments and not by where they end up: "Scenes/.." stays inside
    // the root and is refused all the same. The row with the embedded NUL passes its length, 16,
    // because a plain literal would stop at the NUL and become "Scenes/Game", which is a good
    // path. "c:\secret" breaks two rules, so its row does not fix which one is reported.
    const std::vector<RefusedPath> cases = {
        {"", "empty"},
        {"/etc/passwd", "absolute"},
        {"/", "absolute"},
        {"..", "\"..\""},
        {"../secret", "\"..\""},
        {"Scenes/../../secret", "\"..\""},
        {"Scenes/..", "\"..\""},
        {".", "\".\""},
        {"./Scenes/Game", "\".\""},
        {"Scenes/./Game", "\".\""},
        {"Scenes//Game", "empty segment"},
        {"Scenes/", "empty segment"},
        {"Scenes\\Game", "backslash"},
        {"..\\secret", "backslash"},
        {"C:/Windows/win", "\":\""},
        {"C:secret", "\":\""},
        {"c:\\secret", "refused"},
        {"file:///etc/passwd", "\":\""},
        {std::string("Scenes/Game\0.txt", 16), "control character"},
        {"Scenes/Ga\nme", "control character"},
        {"Scenes/\tGame", "control character"},
        {"Scenes/\x7fGame", "control character"},
    };
    ContentDirectory directory;
    const ContentRoot root(directory.Path());
    for (const RefusedPath& c : cases) {
        SCOPED_TRACE("path: " + c.path);
        try {
            root.FileFor(c.path, ContentRoot::DataExtension);
            // Reached only when FileFor did not throw. It records a failure without leaving the
            // loop, so the other paths are still tried.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("is refused"), std::string::npos) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
            EXPECT_EQ(message.find('\0'), std::string::npos) << "control characters are shown escaped";
        }
        // Reading goes through the same check: a refused path is an error, never "no such asset".
        EXPECT_THROW(root.ReadText(c.path, ContentRoot::DataExtension), ContentError);
    }
}

TEST(ContentRootTest, MapsGoodPathsBelowTheRootWithTheKindsExtension) {
    // The extension is added, never swapped: "name.with.dots" keeps its last part. "~" is an
    // ordinary character here and is not expanded to a home folder.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Camera States/Normal", "Camera States/Normal.json"},
        {"Scenes/Game", "Scenes/Game.json"},
        {"a/b/c/d", "a/b/c/d.json"},
        {"name.with.dots", "name.with.dots.json"},
        {"~/Home", "~/Home.json"},
        {"Kämpfer", "Kämpfer.json"},
    };
    // The test does not create this folder; FileFor has to work from the path alone.
    const ContentRoot root("/content");
    for (const auto& [path, file] : cases) {
        EXPECT_EQ(root.FileFor(path, ContentRoot::DataExtension), std::filesystem::path("/content") / file)
            << path;
    }
    EXPECT_EQ(root.FileFor("Meshes/Rock", ".mesh"), std::filesystem::path("/content/Meshes/Rock.mesh"));
}

TEST(ContentRootTest, AMissingFileIsNoneAndAnUnreadableOneIsAnError) {
    ContentDirectory directory;
    directory.WriteFile("Scenes/Game.json", "{}");
    // A directory carrying the name of a data file: the name exists, yet it cannot be read as
    // text. Reporting it as missing would hide the problem.
    std::filesystem::create_directories(directory.Path() / "Scenes" / "Folder.json");
    const ContentRoot root(directory.Path());

    EXPECT_EQ(root.ReadText("Scenes/Game", ".json"), std::optional<std::string>("{}"));
    EXPECT_EQ(root.ReadText("Scenes/Nowhere", ".json"), std::nullopt);
    // A missing parent folder counts as a missing file, not as an error.
    EXPECT_EQ(root.ReadText("Nowhere/Game", ".json"), std::nullopt);
    try {
        root.ReadText("Scenes/Folder", ".json");
        ADD_FAILURE() << "a directory was read as a file";
    } catch (const ContentError& error) {
        EXPECT_NE(std::string(error.what()).find("Scenes/Folder.json"), std::string::npos) << error.what();
    }
}

TEST(ContentRootTest, ReadsAFileWholeAndByteForByte) {
    std::string large;
    // The running numbers make each stretch of text differ, so a block that is lost, repeated or
    // out of order changes the result. Every seventh separator is "\r\n", starting with the one
    // after 0, which would expose any conversion of line endings.
    for (int i = 0; large.size() < 300000; ++i) { // far more than one read block
        large += std::to_string(i) + (i % 7 == 0 ? "\r\n" : " ");
    }
    // The length 8 covers the seven bytes spelled out plus the literal's closing NUL, so this file
    // has a zero byte inside and another at its end.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Empty", ""}, {"Binary", std::string("a\0b\r\n\xff\x01", 8)}, {"Large", large}};
    ContentDirectory directory;
    for (const auto& [name, bytes] : cases) {
        directory.WriteFile("Meshes/" + name + ".bin", bytes);
    }
    const ContentRoot root(directory.Path());
    for (const auto& [name, bytes] : cases) {
        // For the empty file the result must be an optional that holds an empty text; none would
        // mean the file does not exist.
        EXPECT_EQ(root.ReadText("Meshes/" + name, ".bin"), std::optional<std::string>(bytes)) << name;
    }
}

} // namespace
