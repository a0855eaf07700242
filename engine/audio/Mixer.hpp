// Audio: sounds synthesised at start-up and mixed by our own mixer into one stereo stream.
//
// - Sounds are mono sample buffers made once from recipes (SoundSynth) and handed to the mixer before
//   play starts. Playing one takes a free voice with its own gain, pitch (playback rate) and pan.
// - At most MaxVoices voices sound at once. When all are busy, a new sound takes the place of the oldest
//   voice: the newest event is the one the player is waiting to hear.
// - A looped voice (background music) plays until stopped, without a gap at the seam, and is never the
//   one stolen while an unlooped voice can be.
// - Mix() fills a caller's buffer of interleaved stereo floats at AudioSampleRate. It allocates nothing
//   and reads no clock: the output depends only on the sounds, the calls made and the frames mixed so
//   far, so a seeded run mixes to the same samples every time. FramesMixed() is the mixer's own clock.
// - Many voices can add up past full scale; a soft knee above KneeLevel bends the sum so that it never
//   reaches full scale, and leaves quieter samples untouched.
// - A master gain of zero gives exact zeros (pure silence), with the voices still moving on.
// Backends (AudioDevice) decide when to mix and where the samples go; the mixer knows no platform.
#pragma once

#include "audio/SoundBuffer.hpp"
#include "audio/SoundId.hpp"
#include "audio/Voice.hpp"
#include "audio/VoiceId.hpp"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace Kiln {

class Mixer {
public:
    static constexpr int MaxVoices = 32;
    static constexpr float KneeLevel = 0.8f;
    static constexpr float MaxPitch = 16.0f;

    Mixer() = default;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Start-up only: may allocate.
    SoundId AddSound(SoundBuffer sound);
    const SoundBuffer& Sound(SoundId id) const;
    int SoundCount() const { return static_cast<int>(_sounds.size()); }

    // Starts a sound; pan runs from -1 (left) to 1 (right) and is clamped to that range. Throws
    // std::out_of_range naming the argument for an unknown sound, a negative or non-finite gain, a pitch
    // outside (0, MaxPitch] or a non-finite pan.
    VoiceId Play(SoundId sound, float gain = 1, float pitch = 1, float pan = 0);
    // Starts a centred sound that plays over and over until stopped; the same checks as Play.
    VoiceId PlayLooped(SoundId sound, float gain = 1);
    void Stop(VoiceId voice);
    void StopAll();
    bool IsPlaying(VoiceId voice) const;
    int ActiveVoices() const { return _activeVoices; }
    std::uint64_t StolenVoices() const { return _stolenVoices; }

    // Throws std::out_of_range for a negative or non-finite gain.
    void SetMasterGain(float gain);
    float MasterGain() const { return _masterGain; }

    // Overwrites `interleaved` (left, right, left, ...) with the next frames of the mix. Throws
    // std::invalid_argument for an odd number of samples.
    void Mix(std::span<float> interleaved);
    std::uint64_t FramesMixed() const { return _framesMixed; }
    double Time() const { return static_cast<double>(_framesMixed) / AudioSampleRate; }

private:
    struct StoredSound {
        SoundBuffer buffer;
        std::vector<float> padded; // the samples and one zero, so interpolation may read one past the end
    };

    Voice& FreeOrOldestVoice();
    void MixVoice(Voice& voice, float* out, std::size_t frames, bool audible);
    std::size_t MixUntilEnd(Voice& voice, float* out, std::size_t frames, bool audible);
    void Release(Voice& voice);
    void ApplyMasterAndKnee(std::span<float> interleaved) const;

    std::vector<StoredSound> _sounds;
    std::array<Voice, MaxVoices> _voices{};
    std::uint64_t _nextVoice = 1;
    int _activeVoices = 0;
    std::uint64_t _stolenVoices = 0;
    float _masterGain = 1;
    std::uint64_t _framesMixed = 0;
};

} // namespace Kiln
