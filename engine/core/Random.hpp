// The one source of random numbers. Unseeded it differs on every run; seeded, a whole run repeats.
// Every random draw of the engine, framework and game goes through a Random, so that a seed (and the
// order of draws) fully decides a run. Independent streams (bots, audio) own a Random of their own.
#pragma once

#include "core/Types.hpp"

#include <cstdint>

namespace Kiln {

class Random {
public:
    Random(); // seeded from the system's entropy
    explicit Random(std::uint64_t seed);

    void Seed(std::uint64_t seed);
    std::uint64_t SeedValue() const { return _seed; }

    // Uniform in [min, max], both bounds included. Swapped bounds are accepted.
    float Range(float min, float max);
    // Uniform integer in [min, max): the maximum is excluded; returns min when max <= min.
    int Range(int min, int max);
    float Value(); // [0, 1]
    Vec3 InsideUnitSphere();
    std::uint64_t NextU64();

private:
    std::uint64_t _seed = 0;
    std::uint64_t _state[4] = {};
};

} // namespace Kiln
