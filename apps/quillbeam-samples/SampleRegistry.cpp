/*
 * Holds the sample list in a function-local static, built on first use, so registrations at
 * namespace scope can run in any order across files; each one re-sorts the list by name.
 */
#include "SampleRegistry.hpp"

#include <algorithm>

std::vector<Sample>& Samples() {
    static std::vector<Sample> samples;
    return samples;
}

SampleRegistration::SampleRegistration(std::string name, std::string description,
                                       std::function<int(const SampleOptions&)> run) {
    auto& samples = Samples();
    samples.push_back({std::move(name), std::move(description), std::move(run)});
    std::sort(samples.begin(), samples.end(),
              [](const Sample& a, const Sample& b) { return a.name < b.name; });
}
