#include "Varnholt/Tools/Bot.hpp"

#include "Varnholt/Tools/LanePlanner.hpp"

#include <algorithm>
#include <cmath>

namespace Varnholt::Tools {

namespace {
constexpr double DecisionEpsilon = 1e-9;
constexpr float FramesPerDecision = 9.0f; // 0.15 s at 60 frames a second
constexpr float ArriveFraction = 0.8f;    // of the way to the aim planned per decision
constexpr float AimTolerance = 0.05f;     // close enough: no steering
constexpr float MinLearnPixels = 20.0f;   // less drag than this says too little about the gain
constexpr float WallKeepOff = 0.05f;      // motion measured near a wall is clipped by it
constexpr float MinGain = 1e-5f;
constexpr float MaxGain = 1.0f;
constexpr float PlayHeightFraction = 0.25f; // where the thumb rests: low on the screen
constexpr float JitterShare = 0.3f;         // of a gate's slack used to vary the aim
} // namespace

Bot::Bot(BotKind kind, std::uint64_t seed) : _kind(kind), _random(seed) {}

void Bot::Drive(double now, float frameSeconds, Kiln::Engine& engine) {
    _driven.clear();
    Act(now, frameSeconds, engine, _driven);
    for (const Kiln::InputEvent& event : _driven) {
        engine.Input().Queue(event);
    }
}

void Bot::Act(double now, float frameSeconds, Kiln::Engine& engine, std::vector<Kiln::InputEvent>& out) {
    const std::size_t before = out.size();
    if (_releaseTap) {
        _finger.Up(out);
        _releaseTap = false;
    } else if (_pressAgainAt) {
        _finger.Down(*_pressAgainAt, out);
        _pressAgainAt.reset();
    }
    // A frame that already presses or lifts the finger puts a due decision off to the next frame.
    if (out.size() == before && now + DecisionEpsilon >= _nextDecision) {
        while (now + DecisionEpsilon >= _nextDecision) {
            _nextDecision += DecisionSeconds;
        }
        Decide(_eyes.Look(engine.World()), engine, out);
    }
    if (out.size() == before) {
        CarryOut(frameSeconds, engine, out);
    }
}

void Bot::Decide(const BotSight& sight, Kiln::Engine& engine, std::vector<Kiln::InputEvent>& out) {
    _pixelsPerFrame = 0;
    if (PressResultButton(sight, out)) {
        return;
    }
    if (!sight.hasRunner) {
        return;
    }
    if (!_finger.IsDown()) {
        PressToPlay(engine, out);
        return;
    }
    if (_kind == BotKind::Idle || !sight.steerable) {
        _lastX.reset();
        return;
    }
    Learn(sight);
    Steer(sight);
}

// True while a shown result panel has the bot's attention.
bool Bot::PressResultButton(const BotSight& sight, std::vector<Kiln::InputEvent>& out) {
    if (!sight.resultButton) {
        _panelSeen = false;
        return false;
    }
    _lastX.reset();
    _aimRowZ.reset();
    if (_finger.IsDown()) {
        _finger.Up(out);
    } else if (_panelSeen) {
        _finger.Down(*sight.resultButton, out);
        _releaseTap = true;
        _touchedThisLevel = false;
    }
    _panelSeen = !_releaseTap;
    return true;
}

// A press on a button belongs to the UI.
Kiln::Vec2 Bot::ThumbPoint(Kiln::Engine& engine) {
    const Kiln::Vec2 screen = engine.Screen().Size();
    Kiln::Vec2 point{screen.x * 0.5f, screen.y * PlayHeightFraction};
    for (float height = PlayHeightFraction; height < 1.0f && engine.UI().ButtonAt(point); height += 0.1f) {
        point.y = screen.y * height;
    }
    return point;
}

void Bot::PressToPlay(Kiln::Engine& engine, std::vector<Kiln::InputEvent>& out) {
    if (_kind == BotKind::Idle && _touchedThisLevel) {
        return;
    }
    _finger.Down(ThumbPoint(engine), out);
    _touchedThisLevel = true;
    _lastX.reset();
    _movedPixels = 0;
}

// The runner's motion since the last decision over the finger's: how far a pixel of drag carries it.
void Bot::Learn(const BotSight& sight) {
    const float x = sight.runnerX;
    const float limit = sight.corridor - WallKeepOff;
    if (_lastX && std::abs(_movedPixels) >= MinLearnPixels && std::abs(x) < limit &&
        std::abs(*_lastX) < limit) {
        const float sample = (x - *_lastX) / _movedPixels;
        if (sample > 0) {
            // Far off: take the measurement; close: smooth out the frame-to-frame noise.
            const float ratio = sample / _gain;
            const float learned = ratio > 2.0f || ratio < 0.5f ? sample : 0.5f * (_gain + sample);
            _gain = std::clamp(learned, MinGain, MaxGain);
        }
    }
    _lastX = x;
    _movedPixels = 0;
}

void Bot::Steer(const BotSight& sight) {
    const float error = AimFor(sight) - sight.runnerX;
    if (std::abs(error) < AimTolerance) {
        return;
    }
    _pixelsPerFrame = error * ArriveFraction / _gain / FramesPerDecision;
}

// The lane for the nearest row of gates ahead, chosen once per row and again when the count changes
// before the row (an objective between: which lane leaves the most can depend on the count, as x4
// against +25 does); inside a row, or with no gate ahead, the runner keeps its line.
float Bot::AimFor(const BotSight& sight) {
    const auto rows = LanePlanner::Rows(sight.gatesAhead);
    if (LanePlanner::RowAround(rows, sight.runnerMinZ, sight.runnerMaxZ)) {
        return sight.runnerX;
    }
    const LanePlanner::Row* next = LanePlanner::NextRow(rows, sight.runnerMaxZ);
    if (!next) {
        return sight.runnerX;
    }
    const bool newRow = !_aimRowZ || *_aimRowZ != next->minZ;
    if (newRow || _aimTeeth != sight.teeth) {
        const auto pick = LanePlanner::Pick(LanePlanner::Options(*next, sight), _kind, sight.runnerX);
        if (!pick) {
            return sight.runnerX;
        }
        if (newRow) {
            _aimJitter = _random.Range(-1.0f, 1.0f);
        }
        const float jitter = _aimJitter * pick->slack * JitterShare;
        _aimX = std::clamp(pick->x + jitter, -sight.corridor, sight.corridor);
        _aimRowZ = next->minZ;
        _aimTeeth = sight.teeth;
    }
    return _aimX;
}

// One frame of the plan. At the edge of the screen the finger lifts; it goes down again on the other
// side in the next frame (the frame of a press never moves the runner).
void Bot::CarryOut(float frameSeconds, Kiln::Engine& engine, std::vector<Kiln::InputEvent>& out) {
    if (!_finger.IsDown() || _pixelsPerFrame == 0) {
        return;
    }
    const float width = engine.Screen().Size().x;
    const float minX = EdgeMargin;
    const float maxX = width - EdgeMargin;
    const Kiln::Vec2 at = _finger.Position();
    const bool atEdge = (_pixelsPerFrame > 0 && at.x >= maxX) || (_pixelsPerFrame < 0 && at.x <= minX);
    if (atEdge) {
        _finger.Up(out);
        _pressAgainAt = Kiln::Vec2{_pixelsPerFrame > 0 ? minX : maxX, at.y};
        return;
    }
    _movedPixels += _finger.MoveX(_pixelsPerFrame, frameSeconds, minX, maxX, out);
}

} // namespace Varnholt::Tools
