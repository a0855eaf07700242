// The game's vibration: a listener on the game events that buzzes the phone at the moments the player
// should feel. A gate that leaves more teeth gives a brief tap, one that leaves fewer a longer one, a
// completed level a short double buzz and a failure the longest pattern; a gate that changes nothing is
// not felt.
//
// - It only listens, so a seeded run plays out the same with vibration on or off.
// - The motor is the world's Haptics system, looked up at each buzz: a backend may replace it at any
//   time, and a world without one (or the silent default) simply stays still.
// - The "vibration" key of the key-value store (default 1, on) is read at each buzz, so the pause
//   panel's choice applies at once and survives reloads.
#pragma once

#include "Varnholt/Events/GameEventListener.hpp"

#include "scene/World.hpp"

#include <array>
#include <span>

namespace Varnholt::Haptics {

class GameHaptics final : public Events::GameEventListener {
public:
    // Milliseconds: buzz, pause, buzz, ...
    static constexpr std::array<int, 1> GoodGate{18};
    static constexpr std::array<int, 1> BadGate{45};
    static constexpr std::array<int, 3> LevelComplete{40, 60, 40};
    static constexpr std::array<int, 3> LevelFail{120, 60, 220};

    explicit GameHaptics(Kiln::World& world) : _world(world) {}

    void OnGate(Definitions::MultiplierType type, int value, int before, int after) override;
    void OnLevelComplete(int level, int attempt, int coins) override;
    void OnLevelFail(int level, int attempt) override;

private:
    void Vibrate(std::span<const int> pattern) const;

    Kiln::World& _world;
};

} // namespace Varnholt::Haptics
