// One whole level played headless on the runtime engine: the scene and the level template are built in
// code the way content would describe them, the runner is started with a press, and the level runs
// through a gate, a counted objective that pays coins and the finish, to completion.
#include "Driftmark/Gameplay/ObjectPooler.hpp"
#include "Quillbeam/Gameplay/Camera/CameraScript.hpp"
#include "Quillbeam/Gameplay/DestructiveObject.hpp"
#include "Quillbeam/UI/UIObject.hpp"
#include "Varnholt/Art/GameSprites.hpp"
#include "Varnholt/Data/GameData.hpp"
#include "Varnholt/Events/GameEvents.hpp"
#include "Varnholt/Gameplay/FinishObjective.hpp"
#include "Varnholt/Gameplay/FracturedObject.hpp"
#include "Varnholt/Gameplay/GameObjective.hpp"
#include "Varnholt/Gameplay/Level.hpp"
#include "Varnholt/Gameplay/Multiplier.hpp"
#include "Varnholt/Gameplay/Particle/CoinParticle.hpp"
#include "Varnholt/Gameplay/Particle/HardSplashParticle.hpp"
#include "Varnholt/Gameplay/Player.hpp"
#include "Varnholt/Gameplay/PlayerMovement.hpp"
#include "Varnholt/Gameplay/Teeth.hpp"
#include "Varnholt/Manager/GameManager.hpp"
#include "Varnholt/Manager/UIManager.hpp"
#include "Varnholt/Registration/GameIdentity.hpp"
#include "Varnholt/UI/UICount.hpp"
#include "Varnholt/UI/UIValue.hpp"
#include "animation/Animator.hpp"
#include "core/Log.hpp"
#include "particles/ParticleSystem.hpp"
#include "physics/BoxCollider.hpp"
#include "physics/Rigidbody.hpp"
#include "physics/SphereCollider.hpp"
#include "render/Camera.hpp"
#include "runtime/Engine.hpp"
#include "scene/FieldJson.hpp"
#include "services/AnalyticsSink.hpp"
#include "ui/TextLabel.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Varnholt::Gameplay::FinishObjective;
using Varnholt::Gameplay::GameObjective;

// Must agree with startToothCount in the configuration text below, which is written there as a
// plain number.
constexpr int StartTeeth = 4;
// The tooth counts follow from these constants: 4 at the start, 4 + 5 = 9 after the gate and 9 - 3
// = 6 after the counted objective. The expected event lines spell the results out, so they have to
// change together with the constants.
constexpr int GateAdds = 5;
constexpr int ObjectiveCost = 3;
// Also the number of coins earned, since each part of the counted objective pays exactly one.
constexpr int PayingParts = 3;

// Sets a field by its declared name, through the same field list that the component describes
// itself with. If no field has that name, or the one that has it cannot take the value's type,
// nothing is set and nothing is reported.
template <class T, class V>
void SetDeclaredField(T& component, std::string_view name, V value) {
    Kiln::ForEachField(component, [&](std::string_view fieldName, auto& member) {
        // The lambda is compiled for every field of the component, so the assignment must be left
        // out at compile time for the fields whose type cannot take a V.
        if constexpr (std::is_assignable_v<decltype(member), V>) {
            if (fieldName == name) {
                member = value;
            }
        }
    });
}

// A content folder holding only the configuration.
class LevelContent {
public:
    // The process id keeps test processes that run side by side apart, and the counter does the
    // same for several folders within one process.
    LevelContent()
        : directory(std::filesystem::temp_directory_path() /
                    ("varnholt-level-" + std::to_string(::getpid()) + "-" + std::to_string(NextId()))) {
        const std::filesystem::path file = directory / "Varnholt/Resources/GameData.json";
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement and is complete before an engine reads it.
        std::ofstream(file) << R"({"version": 1, "fields": {
            "playerSettings": {"startToothCount": 4, "speed": 8, "moveSensivity": 10, "followSpeed": 10,
                               "fakeRotateAngle": 30},
            "objectiveSettings": {"goingTargetSpeed": 6, "startObjectiveDelay": 1, "biteOffset": 1,
                                  "maxValue": 10, "splashParticleProbability": 1,
                                  "minColor": [0, 1, 0, 1], "maxColor": [1, 0, 0, 1]}}})";
    }
    ~LevelContent() {
        // The overload with an error code does not throw on a file system error, which matters in
        // a destructor. A folder that cannot be removed is simply left behind.
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }
    // A copy would share the folder, and the first of the two to be destroyed would delete it for
    // the other.
    LevelContent(const LevelContent&) = delete;
    LevelContent& operator=(const LevelContent&) = delete;

    std::filesystem::path directory;

private:
    static int NextId() {
        static std::atomic<int> id{0};
        return id++;
    }
};

// The game's announcements, as short lines in order.
class EventLog : public Varnholt::Events::GameEventListener {
public:
    void OnLevelStart(int level, int attempt) override { Add("level start", level, attempt); }
    // The type of the gate is not written down. It shows only in the counts: before 4 and after 9
    // with a value of 5 means that the gate added.
    void OnGate(Varnholt::Definitions::MultiplierType, int value, int before, int after) override {
        Add("gate", value, before, after);
    }
    void OnObjectiveStart(Varnholt::Events::ObjectiveKind kind, int value, int teeth) override {
        Add("start " + std::string(Varnholt::Events::ToString(kind)), value, teeth);
    }
    void OnObjectiveEnd(Varnholt::Events::ObjectiveResult result, int teeth) override {
        Add("end " + std::string(Varnholt::Events::ToString(result)), teeth);
    }
    void OnLevelComplete(int level, int attempt, int coins) override {
        Add("level complete", level, attempt, coins);
    }
    void OnLevelFail(int level, int attempt) override { Add("level fail", level, attempt); }

    std::vector<std::string> lines;

private:
    // Appends the numbers in argument order, each after a space: Add("gate", 5, 4, 9) gives "gate
    // 5 4 9".
    template <class... Numbers>
    void Add(const std::string& what, Numbers... numbers) {
        std::string line = what;
        ((line += " " + std::to_string(numbers)), ...);
        lines.push_back(line);
    }
};

// The seed is fixed, so the random draws of the engine repeat from run to run. The content folder
// must exist for as long as the engine may read from it, and the engine gets only its path.
Kiln::EngineSetup EngineFor(const LevelContent& content) {
    Kiln::EngineSetup setup;
    setup.seed = 11;
    setup.contentRoot = content.directory;
    setup.identity = Varnholt::GameIdentity();
    setup.sprites = Varnholt::Art::GameSprites();
    return setup;
}

// Builds an engine, the templates and the scene for each test. The constructor ends with
// everything in place but no frame run, so the level starts only when the test runs its first
// frame.
class WholeLevel : public ::testing::Test {
protected:
    WholeLevel() : engine(EngineFor(content)) {
        // Subscribed before any frame is run, so the log also holds the announcement of the level
        // start.
        events.Subscribe(eventLog);
        auto& data = Varnholt::Data::GameData::Instance();
        // The configuration text has no camera states, so they are registered here with default
        // values.
        for (const char* name : {"Normal", "PrepareObjective", "Objective", "Finish"}) {
            data.cameraStates[name] = std::make_shared<Quillbeam::Data::CameraStateData>();
        }
        // The templates have to come first, because BuildScene hands the pools and the level
        // template on to the pooler and the game manager.
        BuildTemplates();
        BuildScene();
    }
    // Emptied in the destructor's body, while the event log, the engine and the content folder all
    // still exist.
    ~WholeLevel() override { engine.World().Clear(); }

    Kiln::World& World() { return engine.World(); }

    Kiln::SceneObject& Template(const std::string& name) { return World().CreateTemplate(name); }
    // The position is local to the parent, so the pieces of the level are placed relative to the
    // level, and the parts relative to their breakable object.
    Kiln::SceneObject& Child(Kiln::SceneObject& parent, const std::string& name, const Kiln::Vec3& at) {
        Kiln::SceneObject& child = World().CreateObject(name, &parent.Transform());
        child.Transform().SetLocalPosition(at);
        return child;
    }
    // Makes the object a trigger, so the runner passes through it and is not stopped by it.
    static void Trigger(Kiln::SceneObject& object, const Kiln::Vec3& size) {
        auto& box = object.AddComponent<Kiln::BoxCollider>();
        box.isTrigger = true;
        box.size = size;
    }
    // Adds a breakable object 2 units beyond the objective along z. The parts stand side by side
    // one unit apart, starting at x = -1: three parts lie at -1, 0 and 1.
    Varnholt::Gameplay::FracturedObject& Breakable(Kiln::SceneObject& objective, int parts, bool coins) {
        Kiln::SceneObject& root = Child(objective, "Breakable", {0, 0, 2});
        auto& broken = root.AddComponent<Varnholt::Gameplay::FracturedObject>();
        broken.giveCoin = coins;
        // A probability of 1 with a count of 1 takes chance out of the payment, so the coins equal
        // the number of parts when giveCoin is set.
        broken.coinProbability = 1;
        broken.coinCount = 1;
        for (int i = 0; i < parts; ++i) {
            Child(root, "Part " + std::to_string(i), {static_cast<float>(i) - 1.0f, 0.5f, 0});
        }
        return broken;
    }

    void BuildTemplates() {
        auto& prefabs = Varnholt::Data::GameData::Instance().prefabSettings;
        Kiln::SceneObject& tooth = Template("Tooth");
        tooth.Transform().SetLocalScale({0.5f, 0.5f, 0.5f});
        // This tooth carries the full behaviour, since the objectives of this level have to send
        // real teeth to their parts.
        tooth.AddComponent<Kiln::Animator>();
        tooth.AddComponent<Varnholt::Gameplay::Teeth>();
        prefabs.toothPrefab = &tooth;
        Kiln::SceneObject& burst = Template("Tooth Burst");
        burst.AddComponent<Quillbeam::Gameplay::DestructiveObject>();
        for (int i = 0; i < 2; ++i) {
            Child(burst, "Piece", {0, 0, 0}).AddComponent<Kiln::Rigidbody>().isKinematic = true;
        }
        prefabs.destructiveToothPrefab = &burst;

        Kiln::SceneObject& splash = Template("Splash");
        splash.AddComponent<Kiln::ParticleSystem>();
        splash.AddComponent<Varnholt::Gameplay::Particle::HardSplashParticle>();
        Kiln::SceneObject& coin = Template("Coin");
        auto& coinSystem = coin.AddComponent<Kiln::ParticleSystem>();
        coinSystem.loop = false;
        coin.AddComponent<Varnholt::Gameplay::Particle::CoinParticle>();
        // Kept in a member because the pooler that uses them is created only later, in BuildScene.
        pools = {{"HardSplashParticle", &splash, 4},
                 {"CoinParticle", &coin, 6},
                 {"Confetti", &Template("Confetti"), 4}};

        // The course runs along +z from the spawn point at the origin: the gate at 10, the counted
        // objective at 25 and the finish at 45. The order matters, as the gate's teeth are counted
        // before the objective takes its share.
        level = &Template("Level 1");
        level->AddComponent<Varnholt::Gameplay::Level>().playerSpawnPoint = {0, 0, 0};
        Kiln::SceneObject& gate = Child(*level, "Gate", {0, 0, 10});
        // 8 wide, so it reaches 4 units to each side of the middle, while the runner's
        // maxDistanceX is 3. The two objectives use the same box.
        Trigger(gate, {8, 2, 1});
        auto& sum = gate.AddComponent<Varnholt::Gameplay::Multiplier>();
        // Only the value is set, and the type stays at its default, which adds: 4 teeth become 9.
        sum.value = GateAdds;

        Kiln::SceneObject& counted = Child(*level, "Counted Objective", {0, 0, 25});
        Trigger(counted, {8, 2, 1});
        auto& objective = counted.AddComponent<GameObjective>();
        objective.time = 2;
        // The runner arrives with 9 teeth, more than the 3 asked for, so the objective ends with a
        // pass and 6 teeth go on to the finish.
        objective.value = ObjectiveCost;
        Kiln::SceneObject& badge = Child(counted, "Badge", {0, 3, 0});
        badge.AddComponent<Kiln::TextLabel>();
        // Filled in by field name, the way content would do it. If the field were renamed, the
        // badge would stay unconnected without any error from the helper.
        SetDeclaredField(objective, "_valueUi",
                         Kiln::Ref<Varnholt::UI::UICount>(&badge.AddComponent<Varnholt::UI::UICount>()));
        Breakable(counted, PayingParts, true);

        Kiln::SceneObject& finish = Child(*level, "Finish", {0, 0, 45});
        // The test looks the finish up by this tag and not by its name.
        finish.SetTag("Finish");
        Trigger(finish, {8, 2, 1});
        finish.AddComponent<Kiln::Animator>();
        finish.AddComponent<FinishObjective>().time = 1;
        // These four parts give no coins, so the total at the end comes from the counted objective
        // alone.
        Breakable(finish, 4, false);
    }

    void BuildScene() {
        // All objects and the references between them are set up within one batch, so the managers
        // have their panels, player, levels and environments before it ends.
        World().BeginBatch();
        Kiln::SceneObject& managers = World().CreateObject("Game");
        ui = &managers.AddComponent<Varnholt::Manager::UIManager>();
        game = &managers.AddComponent<Varnholt::Manager::GameManager>();
        Kiln::SceneObject& canvas = World().CreateObject("Canvas");
        ui->gamePanel = &Child(canvas, "Game Panel", {0, 0, 0}).AddComponent<Quillbeam::UI::UIObject>();
        completedPanel = &Child(canvas, "Completed Panel", {0, 0, 0});
        ui->levelCompletedPanel = &completedPanel->AddComponent<Quillbeam::UI::UIObject>();
        ui->levelFailedPanel =
            &Child(canvas, "Failed Panel", {0, 0, 0}).AddComponent<Quillbeam::UI::UIObject>();
        coinBar = &Child(canvas, "Coin Bar", {0, 0, 0}).AddComponent<Varnholt::UI::UIValue>();
        ui->uiCoinBar = coinBar;
        Kiln::SceneObject& count = Child(canvas, "Count", {0, 0, 0});
        count.AddComponent<Kiln::TextLabel>();
        ui->uiCount = &count.AddComponent<Varnholt::UI::UICount>();

        Kiln::SceneObject& rig = World().CreateObject("Rig");
        rig.AddComponent<Quillbeam::Gameplay::Camera::CameraScript>();
        Child(rig, "Camera", {0, 5, -10}).AddComponent<Kiln::Camera>();
        auto& pooler = World().CreateObject("Pooler").AddComponent<Driftmark::Gameplay::ObjectPooler>();
        // The pooler takes a copy of the list, and the templates it names were made in
        // BuildTemplates.
        pooler.pools = pools;

        Kiln::SceneObject& runner = World().CreateObject("Player");
        runner.SetTag("Player");
        // The level has no floor, so with gravity on the runner would fall below the trigger boxes
        // and never reach the gate.
        runner.AddComponent<Kiln::Rigidbody>().useGravity = false;
        runner.AddComponent<Kiln::SphereCollider>();
        player = &runner.AddComponent<Varnholt::Gameplay::Player>();
        runner.AddComponent<Varnholt::Gameplay::PlayerMovement>().maxDistanceX = 3;
        game->player = player;
        Kiln::SceneObject& environment = World().CreateObject("Environment");
        environment.SetActive(false);
        game->environments.emplace_back(&environment);
        // The only level in the list. The level number still goes on to 2 after completion, as the
        // stored value checked at the end shows.
        game->levels.emplace_back(level);
        game->skyboxColors.push_back(
            {.TopColor = {0.2f, 0.3f, 0.9f, 1}, .BottomColor = {0.9f, 0.8f, 0.7f, 1}});
        World().EndBatch();
    }

    // Returns the names of the events sent to the service EventAnalytics, in order, and leaves out
    // those of other services. It also compares the event log with the full course of a level, so
    // it can be called only after the level is complete.
    std::vector<std::string> EventAnalyticsNames() {
        std::vector<std::string> names;
        EXPECT_EQ(eventLog.lines, (std::vector<std::string>{
                                      "level start 1 1", "gate 5 4 9", "start counted 3 9", "end pass 6",
                                      "start finish 0 6", "end pass 0", "level complete 1 1 3"}));
        for (const Kiln::AnalyticsEvent& event : engine.Analytics().Events()) {
            if (event.service == "EventAnalytics") {
                names.push_back(event.event);
            }
        }
        return names;
    }

    // The order of these members matters. The folder comes first because the engine is built from
    // its path, and the log capture comes before the engine so that messages from its start are
    // caught. The events need the engine's world. Destruction runs the other way round, so the
    // folder is removed only after the engine is gone.
    LevelContent content;
    Kiln::LogCapture log;
    Kiln::Engine engine;
    Varnholt::Events::GameEvents events{engine.World()};
    EventLog eventLog;
    std::vector<Driftmark::Gameplay::ObjectPooler::Pool> pools;
    Kiln::SceneObject* level = nullptr;
    Kiln::SceneObject* completedPanel = nullptr;
    Varnholt::Manager::GameManager* game = nullptr;
    Varnholt::Manager::UIManager* ui = nullptr;
    Varnholt::UI::UIValue* coinBar = nullptr;
    Varnholt::Gameplay::Player* player = nullptr;
};

TEST_F(WholeLevel, RunsFromTheStartThroughAGateAndAnObjectiveToTheFinish) {
    engine.RunFrames(1); // the level starts
    ASSERT_EQ(player->ToothCount(), StartTeeth);
    // Looked up in the world after the first frame, because the level member refers to the
    // template and not to the level being played.
    auto* counted = World().FindByName("Counted Objective")->GetComponent<GameObjective>();
    auto* finish = World().FindWithTag("Finish")->GetComponent<FinishObjective>();
    ASSERT_NE(counted, nullptr);
    ASSERT_NE(finish, nullptr);

    engine.Input().Queue({Kiln::InputEventKind::PointerDown, 0, {500, 500}});
    engine.RunFrames(2); // the press, then the first held frame starts the run
    // Queued only once the run has begun. The runner has to keep going without a held pointer, as
    // no further input follows.
    engine.Input().Queue({Kiln::InputEventKind::PointerUp, 0, {500, 500}});

    // -1 stands for not yet read, since a tooth count cannot be negative. Each count is therefore
    // taken once, in the first frame that sees the trigger, before the objective has worked
    // through the teeth it takes.
    int teethAtObjective = -1;
    int teethAfterObjective = -1;
    // Ends when the completed panel appears. 45 units at a speed of 8 take under 6 s, so the limit
    // of 1800 frames, or 30 s, serves to end a run that gets stuck.
    for (int frame = 0; frame < 60 * 30 && !completedPanel->ActiveSelf(); ++frame) {
        engine.RunFrames(1);
        if (teethAtObjective < 0 && counted->IsTriggered()) {
            teethAtObjective = player->ToothCount();
        }
        if (teethAfterObjective < 0 && finish->IsTriggered()) {
            teethAfterObjective = player->ToothCount();
        }
    }

    EXPECT_EQ(teethAtObjective, StartTeeth + GateAdds);
    EXPECT_FALSE(counted->IsFail());
    EXPECT_EQ(teethAfterObjective, StartTeeth + GateAdds - ObjectiveCost);
    // Stops the test here if the level did not finish, since the checks below describe a completed
    // level.
    ASSERT_TRUE(completedPanel->ActiveSelf());
    EXPECT_EQ(player->ToothCount(), 0); // the finish eats the whole stack
    EXPECT_TRUE(log.Contains("Level completed!", Kiln::LogLevel::Info));
    EXPECT_FALSE(log.Contains("Level failed!", Kiln::LogLevel::Info));
    EXPECT_EQ(log.Count(Kiln::LogLevel::Error), 0);

    // The default of -1 tells a missing entry from a stored one. Completing level 1 stores level 2
    // and puts the attempt back to 0, although the events still report attempt 1 for the level
    // just played.
    EXPECT_EQ(engine.Store().GetInt("level", -1), 2);
    EXPECT_EQ(engine.Store().GetInt("attempt", -1), 0);
    EXPECT_EQ(coinBar->Value(), PayingParts); // one coin from each part of the counted objective
    // The coins must reach the store as well as the bar on screen: three parts with one coin each
    // give 3 in both.
    EXPECT_EQ(engine.Store().GetInt("coin", -1), PayingParts);
    EXPECT_EQ(EventAnalyticsNames(), (std::vector<std::string>{"GameStart", "LevelStart", "LevelComplete"}));
    EXPECT_EQ(eventLog.lines,
              (std::vector<std::string>{"level start 1 1", "gate 5 4 9", "start counted 3 9", "end pass 6",
                                        "start finish 0 6", "end pass 0", "level complete 1 1 3"}));
    // The fields are searched as text, so the check does not depend on which field carries the
    // level. The name has the number padded to two digits, level_01 for level 1.
    for (const Kiln::AnalyticsEvent& event : engine.Analytics().Events()) {
        if (event.event == "LevelStart" || event.event == "LevelComplete") {
            EXPECT_EQ(event.fields.dump().find("level_01") != std::string::npos, true) << event.fields.dump();
        }
    }
}

} // namespace
