#pragma once

#include "audio/AudioFormat.hpp"

#include <cstddef>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace Kiln {

// A mono sound at the module's sample rate, as the synthesiser made it.
class SoundBuffer {
public:
    SoundBuffer() = default;
    SoundBuffer(std::string name, std::vector<float> samples)
        : _name(std::move(name)), _samples(std::move(samples)) {}

    const std::string& Name() const { return _name; }
    std::span<const float> Samples() const { return _samples; }
    std::size_t Frames() const { return _samples.size(); }
    double Seconds() const { return static_cast<double>(_samples.size()) / AudioSampleRate; }

private:
    std::string _name;
    std::vector<float> _samples;
};

} // namespace Kiln
