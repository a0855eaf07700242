/*
 * Pins down how a content root turns a resource path and an extension into a file below one
 * folder, and what a read gives back. A read has three outcomes here: the file's exact bytes, an
 * empty optional when nothing is there, or a ContentError when the path is refused or the file
 * cannot be taken. Tests that need the disk prepare a ContentDirectory and point a ContentRoot at
 * it, and the larger ones loop over a table of cases. Messages are matched by fragment or whole,
 * so changing their wording breaks tests.
 */
#include "TestContent.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kiln::ContentError;
using Kiln::ContentRoot;
using KilnTests::ContentDirectory;

struct RefusedPath {
    std::string path;
    std::string reason; // a fragment of the message
};

TEST(ContentRootTest, RefusesEveryPathThatCouldLeaveTheRoot) {
    // The row with an embedded zero states its length, 16, because a string built from the bare
    // literal would stop at the zero and become the good path "Scenes/Game". The row "c:\secret"
    // breaks the backslash rule and the colon rule at once, so it asks only for "refused" and
    // leaves open which rule is reported.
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
    // Nothing is written into this folder. A read that skipped the path check would find no file
    // and give an empty optional, so the throw expected from ReadText below shows the check at
    // work.
    ContentDirectory directory;
    const ContentRoot root(directory.Path());
    for (const RefusedPath& c : cases) {
        SCOPED_TRACE("path: " + c.path);
        try {
            root.FileFor(c.path, ContentRoot::DataExtension);
            // This records a failure without leaving the test, so the remaining rows still run.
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

// The extension is appended to the whole last name and replaces nothing: "name.with.dots" becomes
// "name.with.dots.json", not "name.with.json". A leading "~" is an ordinary folder name and is not
// expanded.
TEST(ContentRootTest, MapsGoodPathsBelowTheRootWithTheKindsExtension) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Camera States/Normal", "Camera States/Normal.json"},
        {"Scenes/Game", "Scenes/Game.json"},
        {"a/b/c/d", "a/b/c/d.json"},
        {"name.with.dots", "name.with.dots.json"},
        {"~/Home", "~/Home.json"},
        {"Kämpfer", "Kämpfer.json"},
    };
    // The test creates nothing under this folder: FileFor has to map a good path whether or not
    // the file exists.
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
    // A directory that carries a data file's name: the path exists, so the answer "no such asset"
    // would be wrong and the read must throw.
    std::filesystem::create_directories(directory.Path() / "Scenes" / "Folder.json");
    const ContentRoot root(directory.Path());

    EXPECT_EQ(root.ReadText("Scenes/Game", ".json"), std::optional<std::string>("{}"));
    EXPECT_EQ(root.ReadText("Scenes/Nowhere", ".json"), std::nullopt);
    // A missing parent folder counts the same as a missing file.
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
    for (int i = 0; large.size() < 300000; ++i) { // far more than one read block
        large += std::to_string(i) + (i % 7 == 0 ? "\r\n" : " ");
    }
    // The binary row gives its length, 8, so that both zero bytes are kept. Together with the
    // "\r\n" pairs in the large text it would show a read that stops at a zero or translates line
    // endings.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Empty", ""}, {"Binary", std::string("a\0b\r\n\xff\x01\0", 8)}, {"Large", large}};
    ContentDirectory directory;
    for (const auto& [name, bytes] : cases) {
        directory.WriteFile("Meshes/" + name + ".bin", bytes);
    }
    const ContentRoot root(directory.Path());
    for (const auto& [name, bytes] : cases) {
        // For the empty file this asks for an optional that holds an empty string, which is not
        // equal to std::nullopt.
        EXPECT_EQ(root.ReadText("Meshes/" + name, ".bin"), std::optional<std::string>(bytes)) << name;
    }
}

} // namespace

namespace {

// How a link is made for a case: from a place in the content folder to a target given relative to the
// content folder ("inside/...") or to a folder beside it ("outside/...").
struct LinkCase {
    std::string name;
    std::string link;   // the link, relative to the content folder
    std::string target; // "inside/<path>" or "outside/<path>"
    std::string read;   // the resource path read through it (with ".json")
    // True when the read must give the text "inside", false when it must throw.
    bool accepted;
};

TEST(ContentRootTest, FollowsSymbolicLinksOnlyWhileTheyStayUnderTheRoot) {
    const std::vector<LinkCase> cases = {
        {"a mesh linked outside", "Meshes/Rock.json", "outside/secret.json", "Meshes/Rock", false},
        {"a template linked outside", "Templates/Tooth.json", "outside/secret.json", "Templates/Tooth",
         false},
        {"the levels folder linked outside", "Levels", "outside", "Levels/secret", false},
        {"a link to a link that leaves", "Meshes/Hop.json", "inside/Meshes/Rock.json", "Meshes/Hop", false},
        {"a folder beside the root that shares its name's start", "Meshes/Near.json",
         "outside-near/secret.json", "Meshes/Near", false},
        {"a file linked inside", "Meshes/Alias.json", "inside/Real/mesh.json", "Meshes/Alias", true},
        {"a folder linked inside", "Shared", "inside/Real", "Shared/mesh", true},
        {"a link that leaves and comes back", "Meshes/Back.json", "back/Real/mesh.json", "Meshes/Back", true},
    };
    ContentDirectory place; // holds the content folder and the folders beside it
    const std::filesystem::path content = place.Path() / "content";
    place.WriteFile("content/Real/mesh.json", "inside");
    place.WriteFile("outside/secret.json", "secret");
    place.WriteFile("outside-near/secret.json", "secret");
    // Strips the marker from a target and builds the real path: "inside/Real/mesh.json" loses 7
    // characters and becomes Real/mesh.json under the content folder. A target without a known
    // marker is taken from the folder that holds the content folder.
    const auto targetOf = [&](const std::string& target) {
        if (target.starts_with("inside/")) {
            return content / target.substr(7);
        }
        if (target.starts_with("back/")) {
            // The path steps out of the content folder and in again, so only the place it finally
            // resolves to is under the root.
            return content / ".." / "content" / target.substr(5);
        }
        return place.Path() / target;
    };
    // Made in this order: the link to a link needs "Meshes/Rock.json" first.
    for (const LinkCase& c : cases) {
        std::filesystem::create_directories((content / c.link).parent_path());
        // The target comes first and the link second.
        std::filesystem::create_symlink(targetOf(c.target), content / c.link);
    }
    const ContentRoot root(content);
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.accepted) {
            EXPECT_EQ(root.ReadText(c.read, ContentRoot::DataExtension),
                      std::optional<std::string>("inside"));
            continue;
        }
        try {
            root.ReadText(c.read, ContentRoot::DataExtension);
            ADD_FAILURE() << "read through a link that leaves the root";
        } catch (const ContentError& error) {
            const std::string message = error.what();
            // The message quotes the resource path as it was asked for, without the extension and
            // without the place the link leads to.
            EXPECT_NE(message.find("\"" + c.read + "\" is refused"), std::string::npos) << message;
            EXPECT_NE(message.find("outside the content root"), std::string::npos) << message;
        }
    }
}

// Both sides of the containment check have to be resolved: files reached through "content" really
// lie under "real", and comparing them with the unresolved root would refuse them all.
TEST(ContentRootTest, ARootThatIsItselfALinkAndADanglingLinkBehaveAsPlainFolders) {
    ContentDirectory place;
    place.WriteFile("real/Scenes/Game.json", "{}");
    std::filesystem::create_symlink(place.Path() / "real", place.Path() / "content");
    // The target does not exist, so this reads as a missing file and not as a refusal, although it
    // points beside the root.
    std::filesystem::create_symlink(place.Path() / "gone.json",
                                    place.Path() / "real" / "Scenes" / "Gone.json");
    const ContentRoot root(place.Path() / "content");
    EXPECT_EQ(root.ReadText("Scenes/Game", ".json"), std::optional<std::string>("{}"));
    EXPECT_EQ(root.ReadText("Scenes/Gone", ".json"), std::nullopt);
}

TEST(ContentRootTest, RefusesAFileLargerThanTheLimitBeforeReadingIt) {
    struct SizeCase {
        std::uintmax_t bytes;
        bool accepted;
        std::string shown; // the size as the message gives it
    };
    // The limit itself is still accepted. One byte more is refused but shows as "16.0 MB", since
    // the message keeps one decimal; 1 << 30 bytes divided by 1024 * 1024 gives "1024.0 MB".
    const std::vector<SizeCase> cases = {
        {ContentRoot::MaxFileBytes, true, ""},
        {ContentRoot::MaxFileBytes + 1, false, "16.0 MB"},
        {200u * 1024 * 1024, false, "200.0 MB"},
        {std::uintmax_t{1} << 30, false, "1024.0 MB"},
    };
    ContentDirectory directory;
    const ContentRoot root(directory.Path());
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.bytes);
        // Rewriting the file as empty starts each row afresh before it is stretched to the row's
        // size.
        directory.WriteFile("Levels/Big.json", "");
        std::filesystem::resize_file(directory.Path() / "Levels/Big.json", c.bytes); // sparse: no disk used
        if (c.accepted) {
            EXPECT_EQ(root.ReadText("Levels/Big", ".json")->size(), c.bytes);
            continue;
        }
        try {
            root.ReadText("Levels/Big", ".json");
            ADD_FAILURE() << "a file over the limit was read";
        } catch (const ContentError& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Levels/Big.json: the file is " + c.shown + "; a content file may be at most 16 MB");
        }
    }
}

} // namespace
