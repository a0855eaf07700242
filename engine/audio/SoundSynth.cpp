#include "audio/SoundSynth.hpp"

#include "core/Random.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace Kiln {
namespace {

constexpr float TwoPi = 2 * std::numbers::pi_v<float>;

void RequireNonNegative(const char* name, float value) {
    if (!std::isfinite(value) || value < 0) {
        throw std::out_of_range(fmt::format("{}: {}", name, value));
    }
}

void Validate(const ToneLayer& layer) {
    RequireNonNegative("duration", layer.duration);
    RequireNonNegative("delay", layer.delay);
    if (layer.waveform != Waveform::Noise) {
        for (float hz : {layer.startHz, layer.endHz}) {
            if (!std::isfinite(hz) || hz <= 0) {
                throw std::out_of_range(fmt::format("frequency: {}", hz));
            }
        }
    }
}

// Softens the jump of a square or saw edge over one sample, so high notes do not alias into hiss.
float PolyBlep(float phase, float step) {
    if (phase < step) {
        const float t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        const float t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

float Oscillator(Waveform waveform, float phase, float step) {
    switch (waveform) {
    case Waveform::Sine:
        return std::sin(TwoPi * phase);
    case Waveform::Square: {
        float value = phase < 0.5f ? 1.0f : -1.0f;
        value += PolyBlep(phase, step);
        return value - PolyBlep(std::fmod(phase + 0.5f, 1.0f), step);
    }
    case Waveform::Triangle:
        return 1 - 4 * std::abs(phase - 0.5f);
    case Waveform::Saw:
        return 2 * phase - 1 - PolyBlep(phase, step);
    case Waveform::Noise:
        break;
    }
    return 0;
}

// Noise held and glided between random values at the layer's frequency: a low rate rumbles, a rate at
// or above the sample rate (or none) is white noise.
class NoiseSource {
public:
    explicit NoiseSource(std::uint64_t seed) : _random(seed), _from(_random.Range(-1.0f, 1.0f)) {
        _to = _random.Range(-1.0f, 1.0f);
    }
    float Next(float step) {
        if (step <= 0 || step >= 1) {
            return _random.Range(-1.0f, 1.0f);
        }
        _phase += step;
        if (_phase >= 1) {
            _phase -= std::floor(_phase);
            _from = _to;
            _to = _random.Range(-1.0f, 1.0f);
        }
        return _from + (_to - _from) * _phase;
    }

private:
    Random _random;
    float _from;
    float _to = 0;
    float _phase = 0;
};

void AddLayer(const ToneLayer& layer, std::uint64_t seed, std::vector<float>& out) {
    const auto first = static_cast<std::size_t>(AudioFrames(layer.delay));
    const auto frames = static_cast<std::size_t>(AudioFrames(layer.duration));
    NoiseSource noise(seed);
    // An exponential sweep: the frequency is multiplied by the same ratio every sample.
    const double ratio =
        layer.startHz > 0 && layer.endHz > 0 && frames > 0
            ? std::pow(static_cast<double>(layer.endHz) / layer.startHz, 1.0 / static_cast<double>(frames))
            : 1.0;
    double hz = layer.startHz;
    float phase = 0;
    for (std::size_t i = 0; i < frames; ++i) {
        const float step = static_cast<float>(hz / AudioSampleRate);
        const float wave =
            layer.waveform == Waveform::Noise ? noise.Next(step) : Oscillator(layer.waveform, phase, step);
        const float time = static_cast<float>(i) / AudioSampleRate;
        out[first + i] += layer.gain * layer.envelope.LevelAt(time, layer.duration) * wave;
        phase += step;
        phase -= std::floor(phase);
        hz *= ratio;
    }
}

} // namespace

SoundBuffer SoundSynth::Render(const SoundRecipe& recipe) {
    std::size_t length = 0;
    for (const ToneLayer& layer : recipe.layers) {
        Validate(layer);
        length = std::max(length,
                          static_cast<std::size_t>(AudioFrames(layer.delay) + AudioFrames(layer.duration)));
    }
    std::vector<float> samples(length, 0.0f);
    std::uint64_t seed = recipe.noiseSeed;
    for (const ToneLayer& layer : recipe.layers) {
        AddLayer(layer, seed++, samples);
    }
    // Layers that add up past full scale are scaled back as a whole, keeping their balance.
    float peak = 0;
    for (float s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    if (peak > 1) {
        for (float& s : samples) {
            s /= peak;
        }
    }
    return SoundBuffer(recipe.name, std::move(samples));
}

} // namespace Kiln
