/*
 * Checks that parsed JSON documents are reused while a path's text is unchanged, and replaced or
 * dropped otherwise. The tests tell a kept document from a newly parsed one by comparing the
 * returned pointers, so they hold on to the earlier result: a freed document's address could be
 * used again. The last test goes through the whole scene loader, rewriting a file between loads.
 */
#include "TestContent.hpp"

#include "assets/ContentFormat.hpp"
#include "assets/ParsedDocumentCache.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using Kiln::ParsedDocumentCache;
using KilnTests::ContentDirectory;
using KilnTests::ContentWorld;
using KilnTests::Gate;

// Single-digit values give texts of equal length, so a cache that compared sizes alone would be
// caught.
std::string DocumentWith(int value) {
    return R"({"version": 1, "value": )" + std::to_string(value) + "}";
}

std::string PathOf(std::size_t index) {
    return "Scenes/S" + std::to_string(index);
}

TEST(ParsedDocumentCacheTest, TheSameTextGivesTheKeptDocumentAndAChangedTextANewOne) {
    ParsedDocumentCache cache;
    const auto first = cache.Parse("Scenes/A", DocumentWith(1), "Scenes/A.json");
    EXPECT_EQ(cache.Parse("Scenes/A", DocumentWith(1), "Scenes/A.json"), first) << "not parsed again";
    EXPECT_EQ(cache.Parse("Scenes/B", DocumentWith(1), "Scenes/B.json")->at("value"), 1);
    EXPECT_NE(cache.Parse("Scenes/B", DocumentWith(1), "Scenes/B.json"), first) << "kept by path";

    const auto changed = cache.Parse("Scenes/A", DocumentWith(2), "Scenes/A.json");
    EXPECT_EQ(changed->at("value"), 2) << "a text of the same size but other content is parsed anew";
    EXPECT_EQ(first->at("value"), 1) << "a document in use stays as it was";
    EXPECT_EQ(cache.Size(), 2u) << "the changed file's old document is dropped";
}

TEST(ParsedDocumentCacheTest, ABadTextThrowsEveryTimeAndIsNeverKept) {
    ParsedDocumentCache cache;
    const auto good = cache.Parse("Scenes/A", DocumentWith(1), "Scenes/A.json");
    // The three texts fail differently: JSON that breaks off, an object without a version, and an
    // array where an object is needed.
    for (const std::string bad : {R"({"version": 1, "value": )", R"({"value": 1})", R"([1, 2])"}) {
        SCOPED_TRACE(bad);
        // The second attempt shows that a failure is not remembered as a result.
        for (int attempt = 0; attempt < 2; ++attempt) {
            EXPECT_THROW(cache.Parse("Scenes/A", bad, "Scenes/A.json"), Kiln::ContentError);
        }
    }
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_NE(cache.Parse("Scenes/A", DocumentWith(1), "Scenes/A.json"), good)
        << "the good text again is parsed again: the failure dropped the old document";
}

TEST(ParsedDocumentCacheTest, KeepsOnlyTheMostRecentlyUsedDocumentsAndNoHugeText) {
    ParsedDocumentCache cache;
    const auto oldest = cache.Parse(PathOf(0), DocumentWith(0), "S0.json");
    const auto second = cache.Parse(PathOf(1), DocumentWith(1), "S.json");
    // Together with paths 0 and 1 this fills the cache to exactly MaxEntries, with nothing dropped
    // yet.
    for (std::size_t i = 2; i < ParsedDocumentCache::MaxEntries; ++i) {
        cache.Parse(PathOf(i), DocumentWith(1), "S.json");
    }
    EXPECT_EQ(cache.Parse(PathOf(0), DocumentWith(0), "S0.json"), oldest) << "used again: now the newest";
    // One entry too many. Path 0 was just used again, so path 1 is now the oldest and has to go.
    cache.Parse(PathOf(ParsedDocumentCache::MaxEntries), DocumentWith(1), "S.json");
    EXPECT_EQ(cache.Size(), ParsedDocumentCache::MaxEntries);
    EXPECT_EQ(cache.Parse(PathOf(0), DocumentWith(0), "S0.json"), oldest);
    EXPECT_NE(cache.Parse(PathOf(1), DocumentWith(1), "S.json"), second)
        << "the least recently used one was dropped and is parsed again";

    std::string huge = R"({"version": 1, "pad": ")";
    // The padding alone reaches the limit, so the JSON around it takes the text over.
    huge.append(ParsedDocumentCache::MaxTextBytes, 'x');
    huge += "\"}";
    const std::size_t before = cache.Size();
    const auto once = cache.Parse("Scenes/Huge", huge, "Huge.json");
    EXPECT_NE(cache.Parse("Scenes/Huge", huge, "Huge.json"), once);
    EXPECT_EQ(cache.Size(), before) << "a text over the limit is parsed at every load and never kept";
}

// A scene rewritten between two loads, to the same size, loads with its new content; the same text again
// gives the same scene.
TEST(ParsedDocumentCacheTest, ASceneRewrittenBetweenLoadsLoadsItsNewContent) {
    ContentDirectory directory;
    ContentWorld content{directory.Path()};
    // The second object refers to the first by id, so a reload that reused old objects would show
    // up as a wrong target.
    const auto sceneWith = [](int value) {
        return R"({"version": 1, "objects": [{"id": "g", "name": "G", "components": [{"type": "Gate",
            "fields": {"value": )" +
               std::to_string(value) + R"(}}]}, {"name": "H", "components": [{"type": "Mover",
            "fields": {"target": {"ref": "g"}}}]}]})";
    };
    const auto loadValue = [&] {
        content.scenes.LoadSceneNow("Level");
        EXPECT_EQ(content.world.Roots().size(), 2u);
        // Valid only until the next load, which replaces the objects; that is why the lambda
        // returns the value and not the object.
        const Kiln::SceneObject& gate = *content.world.Roots().at(0);
        EXPECT_EQ(content.world.Roots().at(1)->GetComponent<KilnTests::Mover>()->target.Get(), &gate)
            << "references point into this load's objects";
        return gate.GetComponent<Gate>()->value;
    };
    directory.WriteFile("Scenes/Level.json", sceneWith(3));
    EXPECT_EQ(loadValue(), 3);
    EXPECT_EQ(loadValue(), 3);
    directory.WriteFile("Scenes/Level.json", sceneWith(4));
    EXPECT_EQ(loadValue(), 4);
}

} // namespace
