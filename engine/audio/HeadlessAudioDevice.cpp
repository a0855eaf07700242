/*
 * Pulls audio from the mixer until the count of rendered frames catches up with the simulated
 * clock, which Update advances and RenderUntil sets.
 */
#include "audio/HeadlessAudioDevice.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <stdexcept>

namespace Kiln {

HeadlessAudioDevice::HeadlessAudioDevice(Mixer& mixer, Keep keep) : _mixer(mixer), _keep(keep) {}

void HeadlessAudioDevice::Update(double deltaSeconds) {
    if (!std::isfinite(deltaSeconds) || deltaSeconds < 0) {
        throw std::out_of_range(fmt::format("deltaSeconds: {}", deltaSeconds));
    }
    RenderUntil(_time + deltaSeconds);
}

void HeadlessAudioDevice::RenderUntil(double seconds) {
    _time = std::max(_time, seconds);
    // Rounding the total time keeps errors from adding up: two updates of 0.48 frames each give 0,
    // then 1 frame.
    const std::int64_t target = AudioFrames(_time);
    while (_framesRendered < target) {
        // 800 frames are mixed as three chunks of 256 and one of 32.
        const auto frames =
            static_cast<std::size_t>(std::min<std::int64_t>(ChunkFrames, target - _framesRendered));
        const std::span<float> chunk(_chunk.data(), frames * AudioChannels);
        _mixer.Mix(chunk);
        if (_keep == Keep::Recording) {
            _recording.insert(_recording.end(), chunk.begin(), chunk.end());
        }
        _framesRendered += static_cast<std::int64_t>(frames);
    }
}

void HeadlessAudioDevice::Reserve(double seconds) {
    if (_keep == Keep::Recording) {
        // A negative count would turn into a huge size in the cast.
        _recording.reserve(static_cast<std::size_t>(std::max<std::int64_t>(0, AudioFrames(seconds))) *
                           AudioChannels);
    }
}

} // namespace Kiln
