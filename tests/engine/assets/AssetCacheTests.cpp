/*
 * Checks how typed assets are loaded from content files and how configuration objects are found on
 * top of that. The first tests ask the cache directly by path: a good file is loaded once and
 * shared, a missing one gives null, and a bad one throws a ContentError that names the file and
 * field. The configuration tests go through SampleConfig::Instance, which takes the thread's
 * current world, its ConfigAssets system and the cache last given to Use. A test therefore needs a
 * system set on the world, a source installed and a current-world scope before it reads.
 */
#include "TestContent.hpp"

#include <gtest/gtest.h>

#include "assets/ConfigAssets.hpp"
#include "scene/CurrentWorld.hpp"

#include <functional>
#include <string>
#include <thread>

namespace {

using Kiln::ContentError;
using KilnTests::CameraSetup;
using KilnTests::Chain;
using KilnTests::ContentDirectory;
using KilnTests::ContentWorld;
using KilnTests::SampleConfig;

// Runs the action and gives back the message of a ContentError, or an empty string if nothing was
// thrown. Exceptions of other types pass through and fail the test, so a non-empty result means a
// content error.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ContentError& error) {
        return error.what();
    }
    return "";
}

TEST(AssetCacheTest, LoadsAnAssetOnceAndSharesIt) {
    ContentWorld content(KilnTests::FixtureContent());
    // Paths are given without the ".json" ending, relative to the content root.
    const auto normal = content.assets.Load<CameraSetup>("Camera States/Normal");
    ASSERT_NE(normal, nullptr);
    EXPECT_FLOAT_EQ(normal->smoothTime, 4);
    EXPECT_EQ(normal->rootPosition, Kiln::Vec3(0, 6, -8));
    EXPECT_FLOAT_EQ(normal->minZoom, 10) << "a field missing from the file keeps its constructor value";
    EXPECT_FLOAT_EQ(normal->maxZoom, 40);
    // The pointers are compared, not the values: a second load must give the same object, which is
    // what lets an edit reach other holders.
    EXPECT_EQ(content.assets.Load<CameraSetup>("Camera States/Normal"), normal);
    EXPECT_NE(content.assets.Load<CameraSetup>("Camera States/Finish"), normal);
}

TEST(AssetCacheTest, AMissingAssetIsNoneAndARefusedPathIsAnError) {
    ContentWorld content(KilnTests::FixtureContent());
    EXPECT_EQ(content.assets.Load<CameraSetup>("Camera States/Nowhere"), nullptr);
    // The path climbs out of the content root. It must throw and not return null, so that a
    // forbidden path is not mistaken for an absent file.
    EXPECT_NE(ErrorOf([&] { content.assets.Load<CameraSetup>("../Camera States/Normal"); }).find("refused"),
              std::string::npos);
}

TEST(AssetCacheTest, BadAssetsAreErrorsNamingTheFileAndField) {
    ContentDirectory directory;
    directory.WriteFile("Camera States/Wrong.json", R"({"version": 1, "fields": {"smoothTime": "slow"}})");
    directory.WriteFile("Camera States/Unknown.json", R"({"version": 1, "fields": {"smoothTme": 1}})");
    directory.WriteFile("Camera States/Newer.json", R"({"version": 3, "fields": {}})");
    directory.WriteFile("Camera States/Extra.json", R"({"version": 1, "feilds": {}})");
    ContentWorld content(directory.Path());
    // All four files lie in one cache, so a failure on one path must not disturb the loads of the
    // others.
    const auto error = [&](const std::string& path) {
        return ErrorOf([&] { content.assets.Load<CameraSetup>(path); });
    };
    EXPECT_EQ(error("Camera States/Wrong"),
              "Camera States/Wrong.json, field \"smoothTime\": expected a number, got \"slow\"");
    EXPECT_EQ(error("Camera States/Unknown"),
              "Camera States/Unknown.json, field \"smoothTme\": unknown field");
    EXPECT_NE(error("Camera States/Newer").find("Camera States/Newer.json: format version 3 is newer"),
              std::string::npos);
    EXPECT_NE(error("Camera States/Extra").find("field \"feilds\": unknown key"), std::string::npos);
    // A bad file is not kept: it is reported again, not handed out half-read.
    EXPECT_NE(error("Camera States/Wrong"), "");
}

TEST(AssetCacheTest, RefusesAnAssetThatRefersBackToItself) {
    ContentDirectory directory;
    directory.WriteFile("Chains/A.json", R"({"version": 1, "fields": {"value": 1, "next": "Chains/B"}})");
    directory.WriteFile("Chains/B.json", R"({"version": 1, "fields": {"value": 2, "next": "Chains/A"}})");
    directory.WriteFile("Chains/C.json", R"({"version": 1, "fields": {"value": 3, "next": "Chains/B2"}})");
    directory.WriteFile("Chains/B2.json", R"({"version": 1, "fields": {"value": 4}})");
    ContentWorld content(directory.Path());
    // Loading A needs B, which needs A again while A is still being read. Each level puts its own
    // file and field in front of the inner message, so the error reads as the route from the
    // outermost asset to the repeated one.
    const std::string error = ErrorOf([&] { content.assets.Load<Chain>("Chains/A"); });
    EXPECT_NE(error.find("Chains/A.json, field \"next\": Chains/B.json, field \"next\": Chains/A.json: the "
                         "asset refers back to itself"),
              std::string::npos)
        << error;
    // C leads to B2 and ends there. Loading it from the cache that has just failed also shows that
    // the refused cycle does not block later loads.
    const auto chain = content.assets.Load<Chain>("Chains/C");
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->next, content.assets.Load<Chain>("Chains/B2"));
}

TEST(AssetCacheTest, AnUnregisteredKindCannotBeLoadedByTypeAlone) {
    ContentWorld content(KilnTests::FixtureContent());
    struct Unregistered {};
    EXPECT_NE(ErrorOf([&] {
                  // The file exists and loads as a CameraSetup, so the error can come only from
                  // the type, which is passed here as run-time type information.
                  content.assets.Load("Camera States/Normal", typeid(Unregistered));
              }).find("not registered"),
              std::string::npos);
}

// The content world's configuration source is its own cache, and it is current on this thread.
class ConfigAssetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The world is given the address of the configs member, and Use then names the cache that
        // instances are loaded from. Both steps are needed before Instance can find anything.
        content.world.SetSystem<Kiln::ConfigAssets>(&configs);
        configs.Use(&content.assets);
    }
    ContentWorld content{KilnTests::FixtureContent()};
    Kiln::ConfigAssets configs;
    // Declared last, so it is destroyed first: the world stops being current before configs and
    // content go away.
    Kiln::CurrentWorld::Scope current{content.world};
};

// A second world over its own content, with its own configuration source.
struct OtherConfigWorld {
    explicit OtherConfigWorld(int startCount) {
        // With a startCount of 42 the pieces join to {"version": 1, "fields": {"player":
        // {"startCount": 42}}}. The file is written after content was built on the directory,
        // which works because it is read only when the instance is asked for.
        directory.WriteFile("Sample/Resources/SampleConfig.json",
                            R"({"version": 1, "fields": {"player": {"startCount": )" +
                                std::to_string(startCount) + "}}}");
        content.world.SetSystem<Kiln::ConfigAssets>(&configs);
        configs.Use(&content.assets);
    }
    // Must stay above content, whose initialiser takes the path of this directory.
    ContentDirectory directory;
    ContentWorld content{directory.Path()};
    Kiln::ConfigAssets configs;
};

TEST_F(ConfigAssetTest, OneSharedInstanceLoadedFromItsDeclaredFolder) {
    EXPECT_EQ(SampleConfig::ResourcePath(), "Sample/Resources/SampleConfig");
    SampleConfig& config = SampleConfig::Instance();
    EXPECT_EQ(&SampleConfig::Instance(), &config);
    EXPECT_EQ(config.player.startCount, 5);
    EXPECT_FLOAT_EQ(config.player.speed, 7.5f);
    config.player.speed = 11; // seen by every later reader
    EXPECT_FLOAT_EQ(SampleConfig::Instance().player.speed, 11);
    // Instance and a plain load by path must meet in the same cached object, or edits made through
    // one would be missed by the other.
    EXPECT_EQ(content.assets.Load<SampleConfig>(SampleConfig::ResourcePath()).get(), &config);
}

TEST_F(ConfigAssetTest, CameraStatesAreReferencesToTheirOwnAssetsNotCopies) {
    const SampleConfig& config = SampleConfig::Instance();
    ASSERT_EQ(config.cameraStates.size(), 4u);
    for (const char* name : {"Normal", "PrepareObjective", "Objective", "Finish"}) {
        SCOPED_TRACE(name);
        // Stops the test here if a state is absent, since at() would throw for a missing key.
        ASSERT_TRUE(config.cameraStates.contains(name));
        EXPECT_EQ(config.cameraStates.at(name),
                  content.assets.Load<CameraSetup>(std::string("Camera States/") + name))
            << "the dictionary holds the state loaded from its own file";
    }
    EXPECT_TRUE(config.cameraStates.at("Objective")->enableFit);
    EXPECT_FLOAT_EQ(config.cameraStates.at("Objective")->maxZoom, 55);
    // An edit to a state is seen through every holder: there is one state, edited in one place.
    content.assets.Load<CameraSetup>("Camera States/Normal")->smoothTime = 9;
    EXPECT_FLOAT_EQ(config.cameraStates.at("Normal")->smoothTime, 9);
}

TEST_F(ConfigAssetTest, TemplateFieldsReachTheWorldsTemplates) {
    const SampleConfig& config = SampleConfig::Instance();
    ASSERT_TRUE(config.toothTemplate);
    EXPECT_TRUE(config.toothTemplate->IsTemplate());
    // The field must refer to the very template that the world's own store hands out, not to a
    // second copy built for the configuration.
    EXPECT_EQ(config.toothTemplate.Get(), content.scenes.Templates().Load("Templates/Tooth"));
}

TEST_F(ConfigAssetTest, InstallingOtherContentDropsTheInstance) {
    SampleConfig& first = SampleConfig::Instance();
    ContentDirectory directory;
    directory.WriteFile("Sample/Resources/SampleConfig.json",
                        R"({"version": 1, "fields": {"player": {"startCount": 42}}})");
    ContentWorld other(directory.Path());
    // Replaces the source while the world stays the same, so the next Instance call has to load
    // from the other cache.
    configs.Use(&other.assets);
    EXPECT_NE(&SampleConfig::Instance(), &first);
    EXPECT_EQ(SampleConfig::Instance().player.startCount, 42);
    EXPECT_TRUE(SampleConfig::Instance().cameraStates.empty()) << "the constructor's empty dictionary";
}

TEST_F(ConfigAssetTest, EachWorldHasItsOwnInstanceFoundThroughTheCurrentWorld) {
    SampleConfig& mine = SampleConfig::Instance();
    OtherConfigWorld other(42);
    {
        // The scope changes which world Instance looks in. At the end of the block the fixture's
        // world is current again, which the address check below relies on.
        Kiln::CurrentWorld::Scope inOther(other.content.world);
        EXPECT_EQ(SampleConfig::Instance().player.startCount, 42);
        SampleConfig::Instance().player.speed = 99; // an edit stays in its own world
    }
    EXPECT_EQ(&SampleConfig::Instance(), &mine) << "back in the first world, its instance again";
    // The fixture's own value: the 99 written in the other world must not show here.
    EXPECT_FLOAT_EQ(mine.player.speed, 7.5f);
    std::string onAnotherThread;
    // The current world is kept per thread. The join comes at once, so the message is complete
    // before it is read.
    std::thread([&] { onAnotherThread = ErrorOf([] { SampleConfig::Instance(); }); }).join();
    EXPECT_NE(onAnotherThread.find("before any content was installed"), std::string::npos)
        << "a thread with no world current sees no configuration, not this thread's";
}

TEST_F(ConfigAssetTest, ACacheThatGoesAwayLeavesNoInstanceBehind) {
    {
        ContentDirectory directory;
        directory.WriteFile("Sample/Resources/SampleConfig.json",
                            R"({"version": 1, "fields": {"player": {"startCount": 42}}})");
        ContentWorld other(directory.Path());
        configs.Use(&other.assets);
        EXPECT_EQ(SampleConfig::Instance().player.startCount, 42);
    }
    // The other cache was destroyed at the end of the block while still installed. The source must
    // turn null by itself, because no test code calls Use again.
    EXPECT_EQ(configs.Source(), nullptr);
    EXPECT_NE(ErrorOf([] { SampleConfig::Instance(); }).find("before any content was installed"),
              std::string::npos);
}

TEST_F(ConfigAssetTest, MissingContentIsAClearError) {
    // No source at all gives one error; a source whose file is absent, as set up below, gives
    // another that names the asset and the file.
    configs.Use(nullptr);
    EXPECT_NE(ErrorOf([] { SampleConfig::Instance(); }).find("before any content was installed"),
              std::string::npos);
    ContentDirectory empty;
    ContentWorld nothing(empty.Path());
    configs.Use(&nothing.assets);
    EXPECT_EQ(ErrorOf([] { SampleConfig::Instance(); }),
              "configuration asset \"Sample/Resources/SampleConfig\" is missing (no file "
              "Sample/Resources/SampleConfig.json)");
}

// Readers may ask every frame: a bad file is read once, its error thrown to every reader and noted once.
TEST_F(ConfigAssetTest, AFailedLoadIsRememberedUntilOtherContentIsInstalled) {
    ContentDirectory directory;
    const std::string file = "Sample/Resources/SampleConfig.json";
    directory.WriteFile(file, R"({"version": 1, "fields": {"player": {"startCount": "many"}}})");
    ContentWorld bad(directory.Path());
    configs.Use(&bad.assets);
    // Use only installs the cache. Nothing has been loaded yet, so there is no failure to report.
    EXPECT_EQ(configs.Failure(), std::nullopt);

    const std::string error = ErrorOf([] { SampleConfig::Instance(); });
    EXPECT_NE(error.find(file), std::string::npos) << error;
    EXPECT_EQ(configs.Failure(), std::optional<std::string>(error));
    // Mended on disk, it is still the same failure: the file is not read again.
    directory.WriteFile(file, R"({"version": 1, "fields": {"player": {"startCount": 3}}})");
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_EQ(ErrorOf([] { SampleConfig::Instance(); }), error);
    }
    EXPECT_EQ(configs.Failure(), std::optional<std::string>(error));

    // The cache is the same one as before, so the call itself must clear the failure, not a change
    // of pointer. The next read then finds the mended file and its 3.
    configs.Use(&bad.assets); // installing again is a fresh start
    EXPECT_EQ(configs.Failure(), std::nullopt);
    EXPECT_EQ(SampleConfig::Instance().player.startCount, 3);
}

} // namespace
