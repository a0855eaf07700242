// The framework's samples: each is one small scene that shows one framework piece as a game developer
// would use it. A sample file registers itself with a SampleRegistration at namespace scope:
//
//     const SampleRegistration door{"sliding-door", "a door that opens once for the player", RunDoor};
//
// and its run function plays it headless for a few simulated seconds, printing what happened.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct SampleOptions {
    std::filesystem::path contentRoot; // content/samples
    std::uint64_t seed = 1;
};

struct Sample {
    std::string name;
    std::string description;
    std::function<int(const SampleOptions&)> run; // returns the exit code
};

std::vector<Sample>& Samples();

struct SampleRegistration {
    SampleRegistration(std::string name, std::string description,
                       std::function<int(const SampleOptions&)> run);
};
