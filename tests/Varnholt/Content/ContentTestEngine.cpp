/*
 * Builds an engine over the game's content and plays one level by queueing finger events into its
 * input. PlayLevel stores the level number, loads the scene and then alternates one engine frame
 * with one Steer call, until a result panel is active or the time limit passes. Steer reads the
 * player's position and tooth count, has LanesAhead work out through Apply what each lane of the
 * next gate row would leave, and moves the finger toward the chosen lane. The finger position and
 * the last row seen live in members between frames, so PlayLevel resets both before each run.
 */
#include "Varnholt/Content/ContentTestEngine.hpp"

#include "Varnholt/Gameplay/Multiplier.hpp"
#include "Varnholt/Gameplay/Player.hpp"
#include "Varnholt/Manager/GameManager.hpp"
#include "Varnholt/Manager/UIManager.hpp"
#include "Varnholt/Registration/RegisterGameComponents.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace ContentTesting {

namespace {

using Varnholt::Definitions::MultiplierType;

constexpr float LaneX = 1.75f;
constexpr float FingerY = 400;
constexpr float ScreenMiddle = 540;
constexpr float PixelsPerMetreOffLane = 15; // finger pixels per frame for each metre off the lane
constexpr float MaxPixelsPerFrame = 40;

// Predicts the tooth count behind a gate. A subtraction stops at 1, so 3 teeth minus 5 leave 1; a
// division drops the remainder, so 7 by 2 leaves 3; a divisor of 0 leaves the count as it is.
int Apply(MultiplierType type, int value, int count) {
    switch (type) {
    case MultiplierType::Sum:
        return count + value;
    case MultiplierType::Substract:
        return std::max(count - value, 1);
    case MultiplierType::Multiply:
        return count * value;
    case MultiplierType::Divide:
        return value == 0 ? count : count / value;
    }
    return count;
}

struct Lane {
    float x;
    int teeth;
};

// The lanes of the nearest gate row ahead of z; a lone gate leaves the other lane open.
std::vector<Lane> LanesAhead(Kiln::World& world, float z, int count, float& rowZ) {
    std::vector<Varnholt::Gameplay::Multiplier*> gates;
    for (const Kiln::SceneObject* root : world.Roots()) {
        root->GetComponentsInChildren(gates);
    }
    // Stays at 1e9 when no gate lies ahead; no gate then matches, so the lanes come back empty.
    rowZ = 1e9f;
    for (const auto* gate : gates) {
        const float gz = gate->Transform().Position().z;
        if (gz > z) {
            rowZ = std::min(rowZ, gz);
        }
    }
    std::vector<Lane> lanes;
    for (const auto* gate : gates) {
        if (std::abs(gate->Transform().Position().z - rowZ) < 0.5f) {
            lanes.push_back({gate->Transform().Position().x, Apply(gate->type, gate->value, count)});
        }
    }
    // A lone gate at x 1.75 adds a lane at -1.75 that keeps the present count.
    if (lanes.size() == 1) {
        lanes.push_back({lanes[0].x > 0 ? -LaneX : LaneX, count});
    }
    return lanes;
}

} // namespace

std::filesystem::path ContentTestEngine::ContentRoot() {
    if (const char* root = std::getenv("VARNHOLT_CONTENT")) {
        return root;
    }
    return std::filesystem::path(__FILE__).parent_path() / "../../../content";
}

ContentTestEngine::ContentTestEngine()
    : engine([] {
          Kiln::EngineSetup setup;
          setup.seed = 7;
          setup.contentRoot = ContentRoot();
          return setup;
      }()) {
    Varnholt::RegisterGameComponents(engine.Registry(), engine.Assets());
}

void ContentTestEngine::LoadGame() {
    engine.Scenes().LoadSceneNow("Game");
}

RunResult ContentTestEngine::PlayLevel(int level, Choice choice) {
    engine.Tweens().StopAll();
    // Stored before the load, because the scene's start picks the level from the store.
    engine.Store().SetInt("level", level);
    LoadGame();
    engine.RunFrames(1);

    _fingerX = ScreenMiddle;
    _lastRowZ = -1;
    engine.Input().Queue({Kiln::InputEventKind::TouchDown, 0, {_fingerX, FingerY}});
    RunResult result;
    const auto* ui = Varnholt::Manager::UIManager::Instance();
    for (double t = 0; t < LevelTimeLimit; t += Kiln::Engine::HeadlessFrameTime) {
        engine.RunFrames(1);
        result.seconds = t;
        // If the time limit passes with neither panel active, both flags stay false.
        if (ui->levelCompletedPanel->Object().ActiveSelf() || ui->levelFailedPanel->Object().ActiveSelf()) {
            result.completed = ui->levelCompletedPanel->Object().ActiveSelf();
            result.failed = ui->levelFailedPanel->Object().ActiveSelf();
            break;
        }
        Steer(choice, result);
    }
    engine.Input().Queue({Kiln::InputEventKind::TouchUp, 0, {_fingerX, FingerY}});
    engine.RunFrames(1);
    result.log += fmt::format(" end {:.1f} s", result.seconds);
    return result;
}

void ContentTestEngine::Steer(Choice choice, RunResult& result) {
    const auto& player = *Varnholt::Manager::GameManager::Instance()->player;
    const Kiln::Vec3 at = player.Transform().Position();
    const int count = player.ToothCount();
    float rowZ = 0;
    const std::vector<Lane> lanes = LanesAhead(engine.World(), at.z, count, rowZ);
    if (rowZ != _lastRowZ) {
        result.log += fmt::format(" {}", count);
        _lastRowZ = rowZ;
    }
    float target = 0;
    if (!lanes.empty()) {
        const auto best = std::max_element(lanes.begin(), lanes.end(), [&](const Lane& a, const Lane& b) {
            // max_element gives the largest by this order, so turning the comparison round yields
            // the fewest; on a tie the first lane wins.
            return choice == Choice::MostTeeth ? a.teeth < b.teeth : a.teeth > b.teeth;
        });
        target = best->x;
    }
    // 1 m off the lane moves the finger 15 pixels; 3.5 m would be 52.5 and is cut to 40.
    const float step =
        std::clamp((target - at.x) * PixelsPerMetreOffLane, -MaxPixelsPerFrame, MaxPixelsPerFrame);
    if (_fingerX + step < 0 || _fingerX + step > 2 * ScreenMiddle) { // lift and press again mid-screen
        engine.Input().Queue({Kiln::InputEventKind::TouchUp, 0, {_fingerX, FingerY}});
        _fingerX = ScreenMiddle;
        engine.Input().Queue({Kiln::InputEventKind::TouchDown, 0, {_fingerX, FingerY}});
        return;
    }
    _fingerX += step;
    engine.Input().Queue({Kiln::InputEventKind::TouchMove, 0, {_fingerX, FingerY}});
}

} // namespace ContentTesting
