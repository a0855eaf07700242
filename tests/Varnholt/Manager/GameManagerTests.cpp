// The level lifecycle over a scene built in code: start-up, the level cycle, saved progress and attempts,
// debug mode, progress along the level, the analytics calls and the result messages.
#include "Varnholt/Manager/GameFlowScene.hpp"

#include "core/Log.hpp"
#include "render/RenderSettings.hpp"
#include "services/Attribution.hpp"

#include "support/ExpectNear.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using FlowTesting::GameFlowLayout;
using FlowTesting::GameFlowScene;

// Drives a GameManager through whole level runs and checks what it leaves in the store, the scene,
// the log and the analytics sink. A typical test seeds the store, calls Build(), triggers a result
// by calling the manager directly, and may call Reload() to play the next run. Because the sink
// outlives a reload, LevelEvents() returns the history of all runs in one list, which is compared
// as a whole. Tests with a table of cases make a fresh scene for each case, so no saved value
// leaks from one to the next.
struct LevelEvent {
    std::string event;
    std::string level;
    int attempt;
    // Compares all three fields, which lets a whole event list be checked with one EXPECT_EQ.
    friend bool operator==(const LevelEvent&, const LevelEvent&) = default;
};

// Reduces the sink's events to the level ones, in the order they were reported and including those
// from before a reload.
std::vector<LevelEvent> LevelEvents(const GameFlowScene& scene) {
    std::vector<LevelEvent> events;
    for (const auto& event : scene.flow.sink.Events()) {
        // Start-up events carry no level and are skipped here. An event that has a level is
        // expected to have an attempt too, since that field is read without a check.
        if (event.fields.contains("level")) {
            events.push_back(
                {event.event, event.fields["level"].get<std::string>(), event.fields["attempt"].get<int>()});
        }
    }
    return events;
}

TEST(GameManagerStartUp, FirstLaunchStartsLevelOneAndReportsInOrder) {
    GameFlowScene scene;
    scene.Build();
    EXPECT_EQ(Varnholt::Manager::GameManager::Instance(), scene.game);
    EXPECT_EQ(scene.game->CurrentLevel(), 1);
    EXPECT_EQ(scene.currentLevelText->Text(), "1");
    // The default of -1 tells a stored value from a missing key.
    EXPECT_EQ(scene.flow.store.GetInt("attempt", -1), 1);
    EXPECT_FALSE(scene.flow.store.HasKey("level")); // only a completion writes it

    const std::vector<std::string> expected = {"GeneralAnalytics.Initialize", "Attribution.Start",
                                               "EventAnalytics.GameStart", "EventAnalytics.LevelStart"};
    // Compares the full list, so an additional event fails as surely as a missing or misplaced
    // one.
    EXPECT_EQ(scene.flow.EventNames(), expected);
    EXPECT_EQ(LevelEvents(scene), (std::vector<LevelEvent>{{"LevelStart", "level_01", 1}}));
    EXPECT_TRUE(scene.flow.attribution.IsStarted());
    EXPECT_EQ(scene.flow.tweens.TweenCapacity(), 1500u);
    EXPECT_EQ(scene.flow.tweens.SequenceCapacity(), 50u);

    EXPECT_TRUE(scene.ui->gamePanel->Object().ActiveSelf());
    EXPECT_FALSE(scene.ui->levelCompletedPanel->Object().ActiveSelf());
    EXPECT_FALSE(scene.ui->levelFailedPanel->Object().ActiveSelf());
    EXPECT_TRUE(scene.ui->gameHintPanel->Object().ActiveSelf());
}

// Managers of the framework that are not this game's.
class OtherGameManager : public Quillbeam::Manager::BaseGameManager {
public:
    void OnInitialize() override {}
    void OnLateInitialize() override {}
};
class OtherUIManager : public Quillbeam::Manager::BaseUIManager {
public:
    void OnNextButtonClick() override {}
    void OnRetryButtonClick() override {}
};

// The framework keeps one live manager of each kind, and the one added last takes the place.
// Instance() gives null when that one is not of this game's type. Destroying it does not hand the
// place back to the earlier manager; only a new scene fills it again.
TEST(GameManagerStartUp, TheGamesManagersAreFoundOnlyWhileTheyAreTheLiveOnes) {
    using Varnholt::Manager::GameManager;
    using Varnholt::Manager::UIManager;
    GameFlowScene scene;
    scene.Build();
    ASSERT_EQ(GameManager::Instance(), scene.game);
    ASSERT_EQ(UIManager::Instance(), scene.ui);

    Kiln::SceneObject& others = scene.flow.world.CreateObject("Other managers");
    others.AddComponent<OtherUIManager>();
    others.AddComponent<OtherGameManager>();
    EXPECT_EQ(GameManager::Instance(), nullptr) << "the live manager is another game's";
    EXPECT_EQ(UIManager::Instance(), nullptr);
    // Destroyed at once rather than at a later point, because the next lines check the result
    // without stepping a frame.
    scene.flow.world.DestroyImmediately(others);
    EXPECT_EQ(GameManager::Instance(), nullptr) << "no manager is live, though the game's still exist";
    EXPECT_EQ(UIManager::Instance(), nullptr);

    scene.Reload();
    EXPECT_EQ(GameManager::Instance(), scene.game) << "the new scene's managers";
    EXPECT_EQ(UIManager::Instance(), scene.ui);
    scene.flow.world.Clear();
    EXPECT_EQ(GameManager::Instance(), nullptr) << "destroyed";
    EXPECT_EQ(UIManager::Instance(), nullptr);
}

TEST(GameManagerStartUp, TheHintPanelIsLeftAloneAfterLevelOneOrWhenNotAsked) {
    GameFlowScene later;
    later.flow.store.SetInt("level", 2);
    later.Build();
    EXPECT_FALSE(later.ui->gameHintPanel->Object().ActiveSelf());

    // Level 1, but with the flag off: the panel keeps the inactive state it was built with.
    GameFlowScene unasked({.hintOnlyFirstLevel = false});
    unasked.Build();
    EXPECT_FALSE(unasked.ui->gameHintPanel->Object().ActiveSelf());
}

TEST(GameManagerStartUp, ShowsTheSavedCoinTotal) {
    GameFlowScene scene;
    // Has to be stored before Build(), because the total is read during start-up.
    scene.flow.store.SetInt("coin", 12);
    scene.Build();
    EXPECT_EQ(scene.ui->uiCoinBar->Value(), 12);
    EXPECT_EQ(scene.coinText->Text(), "12");
}

TEST(GameManagerStartUp, PlacesThePlayerPointsTheCameraAndGivesTheStartingTeeth) {
    GameFlowScene scene;
    scene.flow.store.SetInt("level", 2); // template 1, placed at (100, 0, 0)
    scene.Build();
    // The template's position (100, 0, 0) plus its spawn point (0, 0, 2): the spawn point is
    // relative to the level.
    KilnTests::ExpectNear(scene.player->Transform().Position(), {100, 0, 2});
    EXPECT_EQ(scene.rig->Target(), &scene.player->Transform());
    EXPECT_EQ(scene.rig->CameraState(), Varnholt::Data::GameData::Instance().cameraStates.at("Normal"));
    // The target came before the first state: no jump onto the player.
    KilnTests::ExpectNear(scene.rig->Transform().Position(), {0, 0, 0});
    EXPECT_EQ(scene.player->multiplierStack->Count(), GameFlowScene::StartToothCount);
}

// Each index is (level - 1) modulo the length of its own list. Level 12 gives 11 % 3 = 2 for the
// template, 11 % 2 = 1 for the sky and 11 % 4 = 3 for the environment.
TEST(GameManagerLevels, ListsOfDifferentLengthsCycleEachOnItsOwn) {
    struct Case {
        int level;
        int levelIndex;
        int skyIndex;
        int environmentIndex;
    };
    // Three templates, two sky pairs, four environments.
    const Case cases[] = {{1, 0, 0, 0}, {2, 1, 1, 1}, {3, 2, 0, 2},
                          {4, 0, 1, 3}, {5, 1, 0, 0}, {12, 2, 1, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        GameFlowScene scene;
        scene.flow.store.SetInt("level", c.level);
        scene.Build();
        ASSERT_NE(scene.LevelCopy(), nullptr);
        EXPECT_EQ(scene.LevelCopy()->Name(), "Level " + std::to_string(c.levelIndex));
        KilnTests::ExpectNear(scene.LevelCopy()->Transform().Position(),
                              {100.0f * static_cast<float>(c.levelIndex), 0, 0});
        // The same formula as in the scene's Build(): sky index 1 gives 0.2.
        const float shade = static_cast<float>(c.skyIndex + 1) / 10.0f;
        const Kiln::Material& sky = scene.flow.renderSettings.SkyMaterial();
        EXPECT_EQ(sky.GetColor("_SkyColor1"), Kiln::Color(0, shade, 0, 1)); // the bottom colour
        EXPECT_EQ(sky.GetColor("_SkyColor2"), Kiln::Color(shade, 0, 0, 1)); // the top colour
        // Checks the inactive ones as well, so exactly one environment may be on. The 4 is the
        // layout's default environmentCount.
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(scene.environments[static_cast<std::size_t>(i)]->ActiveSelf(), i == c.environmentIndex);
        }
    }
}

// Numbers are padded with a zero up to two digits and never cut, so 123 keeps all three.
TEST(GameManagerLevels, LevelNamesHaveAtLeastTwoDigits) {
    const std::pair<int, const char*> cases[] = {{1, "level_01"}, {12, "level_12"}, {123, "level_123"}};
    for (const auto& [level, name] : cases) {
        GameFlowScene scene;
        scene.flow.store.SetInt("level", level);
        scene.Build();
        EXPECT_EQ(LevelEvents(scene).back(), (LevelEvent{"LevelStart", name, 1}));
    }
}

// The attempt counter goes up when a level starts, not when it fails. The first start stores 1,
// the failure leaves it, the retry makes it 2, and completion resets it to 0 so that level 2
// starts with attempt 1.
TEST(GameManagerResults, FailRetryCompleteCountsAttempts) {
    GameFlowScene scene;
    scene.Build();
    scene.game->OnLevelFailed();
    EXPECT_TRUE(scene.ui->levelFailedPanel->Object().ActiveSelf());
    EXPECT_FALSE(scene.ui->gamePanel->Object().ActiveSelf());
    EXPECT_FALSE(scene.ui->levelCompletedPanel->Object().ActiveSelf());
    // A failure writes no level, so the retry finds the same progress as before.
    EXPECT_FALSE(scene.flow.store.HasKey("level"));
    EXPECT_EQ(scene.flow.store.GetInt("attempt"), 1);

    scene.Reload(); // retry: the same level
    EXPECT_EQ(scene.game->CurrentLevel(), 1);
    scene.game->OnLevelCompleted();
    EXPECT_TRUE(scene.ui->levelCompletedPanel->Object().ActiveSelf());
    EXPECT_FALSE(scene.ui->gamePanel->Object().ActiveSelf());
    // With -1 as the default, 0 here means the reset was really written and the key not just
    // absent.
    EXPECT_EQ(scene.flow.store.GetInt("attempt", -1), 0);
    EXPECT_EQ(scene.flow.store.GetInt("level"), 2);

    scene.Reload(); // next: the saved level
    EXPECT_EQ(scene.game->CurrentLevel(), 2);
    const std::vector<LevelEvent> expected = {{"LevelStart", "level_01", 1},
                                              {"LevelFail", "level_01", 1},
                                              {"LevelStart", "level_01", 2},
                                              {"LevelComplete", "level_01", 2},
                                              {"LevelStart", "level_02", 1}};
    EXPECT_EQ(LevelEvents(scene), expected);
}

// Stored values at and beyond their edges: a broken one is its default, and counting at the int's edge
// stays there instead of overflowing.
TEST(GameManagerResults, StoredValuesAtTheirEdgesStartAndSaveSoundly) {
    constexpr int IntMax = std::numeric_limits<int>::max();
    struct Case {
        std::string key;
        int stored;
        int level;   // the level started
        int attempt; // the attempt reported at its start
        int coins;   // the total shown
        int saved;   // the level saved on completion
    };
    // A level of -5 or 0 starts level 1 and saves 2, as with an empty store. The largest int is a
    // valid level and is saved unchanged, since adding one would overflow, which is undefined for
    // a signed int. An attempt of -3 is treated as none, so the start reports 1.
    const std::vector<Case> cases = {
        {"level", -5, 1, 1, 0, 2},
        {"level", 0, 1, 1, 0, 2},
        {"level", IntMax, IntMax, 1, 0, IntMax},
        {"attempt", IntMax, 1, IntMax, 0, 2},
        {"attempt", -3, 1, 1, 0, 2},
        {"coin", IntMax, 1, 1, IntMax, 2},
        {"coin", -8, 1, 1, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " = " + std::to_string(c.stored));
        GameFlowScene scene;
        scene.flow.store.SetInt(c.key, c.stored);
        scene.Build();
        EXPECT_EQ(scene.game->CurrentLevel(), c.level);
        EXPECT_EQ(scene.game->AttemptNum(), c.attempt);
        EXPECT_EQ(scene.ui->uiCoinBar->Value(), c.coins);
        scene.game->OnLevelCompleted();
        EXPECT_EQ(scene.flow.store.GetInt("level"), c.saved);
    }
}

// The saved level 7 would select template 6 % 3 = 0, while debug level 3 selects template 2, so
// the name of the copy shows which number was used.
TEST(GameManagerResults, DebugModeAlwaysPlaysTheDebugLevelAndNeverSaves) {
    GameFlowScene scene({.isDebug = true, .debugLevel = 3});
    scene.flow.store.SetInt("level", 7);
    scene.Build();
    EXPECT_EQ(scene.game->CurrentLevel(), 3);
    EXPECT_EQ(scene.LevelCopy()->Name(), "Level 2");
    scene.game->OnLevelCompleted();
    // Still the seeded 7: the completion wrote neither 8 nor the debug level's successor 4.
    EXPECT_EQ(scene.flow.store.GetInt("level"), 7);
    EXPECT_EQ(scene.flow.store.GetInt("attempt", -1), 0); // attempts and analytics as usual
    scene.Reload();
    EXPECT_EQ(scene.game->CurrentLevel(), 3);
    const std::vector<LevelEvent> expected = {
        {"LevelStart", "level_03", 1}, {"LevelComplete", "level_03", 1}, {"LevelStart", "level_03", 1}};
    EXPECT_EQ(LevelEvents(scene), expected);
}

TEST(GameManagerResults, LogsTheWholeSecondsSinceTheFirstMove) {
    GameFlowScene scene;
    scene.Build();
    scene.flow.clock.Advance(10); // before the first move: not counted
    // Stands in for the first move by replacing the timer that start-up began, which drops the 10
    // seconds before it.
    scene.game->SetGameTimer(scene.game->NewStartedTimer());
    // The fraction is cut off, not rounded: 75.9 is logged as 75.
    scene.flow.clock.Advance(75.9);
    // Created after Build(), so start-up messages are not captured and the count of one entry
    // below holds.
    Kiln::LogCapture log;
    scene.game->OnLevelCompleted();
    EXPECT_TRUE(log.Contains("Level completed! (75 seconds)", Kiln::LogLevel::Info));
    EXPECT_EQ(log.Entries().size(), 1u);

    scene.Reload();
    // No first move this time: the timer counts from the start of the reloaded level, and 3.2
    // seconds become 3.
    scene.flow.clock.Advance(3.2);
    // Drops the completion message and whatever the reload logged, leaving just the failure to
    // look for.
    log.Clear();
    scene.game->OnLevelFailed();
    EXPECT_TRUE(log.Contains("Level failed! (3 seconds)", Kiln::LogLevel::Info));
}

// Both results go through the same steps by way of a pointer to member function, so neither can
// leave the timer running unnoticed.
TEST(GameManagerResults, EachResultStopsTheTimerAndTheNextLevelStartsANewOne) {
    using Result = void (Varnholt::Manager::GameManager::*)();
    for (const Result result : {&Varnholt::Manager::GameManager::OnLevelCompleted,
                                &Varnholt::Manager::GameManager::OnLevelFailed}) {
        GameFlowScene scene;
        scene.Build();
        scene.flow.clock.Advance(4.5);
        (scene.game->*result)();
        const Kiln::Stopwatch* timer = scene.game->GameTimer();
        ASSERT_NE(timer, nullptr);
        EXPECT_FALSE(timer->IsRunning());
        // Time passing after the result must not count: a timer still running would show 9.5.
        scene.flow.clock.Advance(5);
        EXPECT_DOUBLE_EQ(timer->Elapsed(), 4.5);

        scene.Reload();
        // Asked again through scene.game, because the reload made a new manager and the pointer
        // taken above belongs to the old run.
        ASSERT_NE(scene.game->GameTimer(), nullptr);
        EXPECT_TRUE(scene.game->GameTimer()->IsRunning());
        scene.flow.clock.Advance(2);
        EXPECT_DOUBLE_EQ(scene.game->GameTimer()->Elapsed(), 2.0);
    }
}

// The values follow 1 - (distance to the finish) / (distance from spawn to finish). At z = 26 that
// is 1 - 24/48 = 0.5, and at z = -22 it is 1 - 72/48 = -0.5. Distance has no sign, so z = 74, also
// 24 away, gives 0.5 again.
TEST(GameManagerProgress, ZeroAtTheSpawnPointOneAtTheFinishUnclamped) {
    GameFlowScene scene; // spawn (0, 0, 2), finish (0, 0, 50): 48 apart
    scene.Build();
    Kiln::Transform& runner = scene.player->Transform();
    EXPECT_FLOAT_EQ(scene.game->GameProgress(), 0);
    runner.SetPosition({0, 0, 26});
    EXPECT_FLOAT_EQ(scene.game->GameProgress(), 0.5f);
    runner.SetPosition({0, 0, 50});
    EXPECT_FLOAT_EQ(scene.game->GameProgress(), 1);
    runner.SetPosition({0, 0, -22}); // behind the spawn point
    EXPECT_FLOAT_EQ(scene.game->GameProgress(), -0.5f);
    runner.SetPosition({0, 0, 74}); // past the finish it falls again
    EXPECT_FLOAT_EQ(scene.game->GameProgress(), 0.5f);
}

// Here the spawn-to-finish distance is 0, so a plain division would be 0/0 at the spawn point and
// 40/0 at z = 10. Both positions must give 0.
TEST(GameManagerProgress, ASpawnPointOnTheFinishGivesZeroNotNaN) {
    GameFlowScene scene({.spawnPoint = {0, 0, 50}, .finishPoint = {0, 0, 50}});
    scene.Build();
    EXPECT_FLOAT_EQ(scene.game->GameProgress(), 0);
    scene.player->Transform().SetPosition({0, 0, 10});
    EXPECT_FLOAT_EQ(scene.game->GameProgress(), 0);
}

TEST(GameManagerServices, AMissingServiceStopsTheStartUpLoudly) {
    GameFlowScene scene;
    // Removed before Build(), as the services are used in the first frame.
    scene.flow.world.SetSystem<Kiln::EventAnalytics>(nullptr);
    // Must exist before Build(), since the error is logged during it. Build() itself returns
    // normally, so the log is where the failure shows.
    Kiln::LogCapture log;
    scene.Build();
    EXPECT_TRUE(log.Contains("no EventAnalytics in this world", Kiln::LogLevel::Error));
}

} // namespace
