#pragma once

#include "audio/AudioDevice.hpp"
#include "audio/Mixer.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace Kiln {

// Mixes in step with simulated time into memory: the samples of a whole run, for tests and for writing
// a WAV file. Time is counted in whole frames from the sum of the updates, so many short updates give
// exactly the samples of one long one. Without a recording it is the silent device of a machine that
// has no audio output: the mixer still moves on, nothing is kept.
class HeadlessAudioDevice final : public AudioDevice {
public:
    enum class Keep { Recording, Nothing };

    explicit HeadlessAudioDevice(Mixer& mixer, Keep keep = Keep::Recording);

    // Throws std::out_of_range for a negative or non-finite time.
    void Update(double deltaSeconds) override;
    std::string_view Name() const override { return "headless"; }

    // Mixes frames up to the given simulated time (never backwards).
    void RenderUntil(double seconds);
    double Time() const { return _time; }
    // Interleaved stereo from time zero.
    const std::vector<float>& Recording() const { return _recording; }
    void Reserve(double seconds);

private:
    static constexpr std::size_t ChunkFrames = 256;

    Mixer& _mixer;
    Keep _keep;
    double _time = 0;
    std::int64_t _framesRendered = 0;
    std::array<float, ChunkFrames * AudioChannels> _chunk{};
    std::vector<float> _recording;
};

} // namespace Kiln
