// A bot that plays the game through the input layer only, as a finger would.
//
// Every DecisionSeconds of simulated time it looks at the screen (BotEyes) and decides: press the
// result panel's button when a level has ended (lifting its finger first, and waiting one look so the
// panel is really there), put its finger down when a level is waiting, or pick the lane to take
// through the next row of gates (LanePlanner) and plan the finger's motion until the next decision. In
// between it only carries the plan out, one move per frame, never faster than BotFinger::MaxSpeed; a
// finger that reaches the edge of the screen lifts and goes down again on the other side, as a thumb
// does.
//
// How far the runner moves per pixel of drag is learned while steering (from the runner's motion over
// the last decision), so the bot needs to know nothing of the game's tuning. Its own random numbers
// (where in a gate it aims) come from its own stream, seeded at construction, never from the game's:
// SeedFor gives every host the same bot seed for a run's seed.
#pragma once

#include "Varnholt/Play/FrameInput.hpp"
#include "Varnholt/Tools/BotEyes.hpp"
#include "Varnholt/Tools/BotFinger.hpp"
#include "Varnholt/Tools/BotKind.hpp"

#include "core/Random.hpp"
#include "input/InputEvent.hpp"
#include "runtime/Engine.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace Varnholt::Tools {

class Bot final : public Play::FrameInput {
public:
    static constexpr double DecisionSeconds = 0.15;
    static constexpr float InitialGain = 0.005f; // runner units per pixel of drag, before learning
    static constexpr float EdgeMargin = 40.0f;   // pixels the finger keeps from the screen's sides

    Bot(BotKind kind, std::uint64_t seed);

    // The bot's seed for a run seeded with `runSeed`: a stream of its own, apart from the game's.
    static constexpr std::uint64_t SeedFor(std::uint64_t runSeed) { return runSeed ^ SeedSalt; }

    BotKind Kind() const { return _kind; }
    float Gain() const { return _gain; }

    // Before each frame of `frameSeconds` that starts at `now`: appends that frame's input events.
    void Act(double now, float frameSeconds, Kiln::Engine& engine, std::vector<Kiln::InputEvent>& out);
    // Where a thumb goes down to play: low on the screen, away from any button.
    static Kiln::Vec2 ThumbPoint(Kiln::Engine& engine);
    // The same, queued straight into the engine's input (for runs that keep no record of them).
    void Drive(double now, float frameSeconds, Kiln::Engine& engine);
    // Act, as a frame driver's input.
    void AddInput(const Play::FrameTick& tick, Kiln::Engine& engine,
                  std::vector<Kiln::InputEvent>& out) override {
        Act(tick.now, tick.seconds, engine, out);
    }

private:
    static constexpr std::uint64_t SeedSalt = 0xB07B07B07B07B07Bull;

    void Decide(const BotSight& sight, Kiln::Engine& engine, std::vector<Kiln::InputEvent>& out);
    bool PressResultButton(const BotSight& sight, std::vector<Kiln::InputEvent>& out);
    void PressToPlay(Kiln::Engine& engine, std::vector<Kiln::InputEvent>& out);
    void Learn(const BotSight& sight);
    void Steer(const BotSight& sight);
    float AimFor(const BotSight& sight);
    void CarryOut(float frameSeconds, Kiln::Engine& engine, std::vector<Kiln::InputEvent>& out);

    BotKind _kind;
    Kiln::Random _random;
    BotEyes _eyes;
    BotFinger _finger;
    double _nextDecision = 0;

    float _pixelsPerFrame = 0; // the plan until the next decision
    std::optional<Kiln::Vec2> _pressAgainAt;
    std::vector<Kiln::InputEvent> _driven; // Drive's events, kept so that a frame allocates nothing
    bool _releaseTap = false;
    bool _panelSeen = false;
    bool _touchedThisLevel = false;

    float _gain = InitialGain;
    float _movedPixels = 0;
    std::optional<float> _lastX;

    std::optional<float> _aimRowZ; // the row the current aim is for
    float _aimX = 0;
    float _aimJitter = 0; // drawn once per row, in [-1, 1]
    int _aimTeeth = 0;    // the count the lane was chosen for
};

} // namespace Varnholt::Tools
