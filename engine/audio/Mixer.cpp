/*
 * Plays stored mono sounds through a fixed set of voices and sums them into stereo. Play checks
 * its arguments, claims a slot through FreeOrOldestVoice and fixes the voice's side gains and
 * step; Mix later adds the active voices into a zeroed buffer, then scales and bends the sum. A
 * voice's position is fixed point: the sample index in the upper 32 bits, the fraction between two
 * samples in the lower 32. Nothing here locks, so calls that change voices must not overlap with
 * Mix.
 */
#include "audio/Mixer.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace Kiln {
namespace {

constexpr float FractionScale = 1.0f / static_cast<float>(Voice::One);

void RequireGain(const char* name, float gain) {
    // The finite test is needed for NaN too, because NaN < 0 is false.
    if (!std::isfinite(gain) || gain < 0) {
        throw std::out_of_range(fmt::format("{}: {}", name, gain));
    }
}

// Bends |x| above the knee toward 1 without reaching it; continuous in value and slope at the knee.
float SoftKnee(float x) {
    const float magnitude = std::abs(x);
    if (magnitude <= Mixer::KneeLevel) {
        return x;
    }
    // With the knee at 0.8, an input of 1.0 gives over = 1 and bends to 0.8 + 0.2 * 1/2 = 0.9; an
    // input of 1.2 gives over = 2 and about 0.933.
    const float over = (magnitude - Mixer::KneeLevel) / (1 - Mixer::KneeLevel);
    const float bent = Mixer::KneeLevel + (1 - Mixer::KneeLevel) * over / (1 + over);
    return std::copysign(bent, x);
}

} // namespace

SoundId Mixer::AddSound(SoundBuffer sound) {
    std::vector<float> padded(sound.Samples().begin(), sound.Samples().end());
    padded.push_back(0);
    _sounds.push_back({std::move(sound), std::move(padded)});
    // The id is the index in _sounds, so sounds must never be removed or reordered while ids are
    // in use.
    return static_cast<SoundId>(_sounds.size() - 1);
}

const SoundBuffer& Mixer::Sound(SoundId id) const {
    const auto index = static_cast<std::size_t>(id);
    if (index >= _sounds.size()) {
        throw std::out_of_range(fmt::format("sound: {}", index));
    }
    return _sounds[index].buffer;
}

VoiceId Mixer::Play(SoundId sound, float gain, float pitch, float pan) {
    const auto index = static_cast<std::uint32_t>(sound);
    if (index >= _sounds.size()) {
        throw std::out_of_range(fmt::format("sound: {}", index));
    }
    RequireGain("gain", gain);
    if (!std::isfinite(pitch) || pitch <= 0 || pitch > MaxPitch) {
        throw std::out_of_range(fmt::format("pitch: {}", pitch));
    }
    if (!std::isfinite(pan)) {
        throw std::out_of_range(fmt::format("pan: {}", pan));
    }
    // Claimed only after every check has passed, so a refused call never costs a playing voice its
    // slot.
    Voice& voice = FreeOrOldestVoice();
    // Equal-power pan: the centre is 3 dB down on each side, so a sound keeps its loudness as it moves.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1) * std::numbers::pi_v<float> / 4;
    // Ids only grow, which lets FreeOrOldestVoice treat the smaller id as the older voice.
    voice.id = static_cast<VoiceId>(_nextVoice++);
    voice.sound = index;
    voice.position = 0;
    // A pitch of 1.5 advances one and a half samples per output frame. The minimum of 1 matters
    // for tiny pitches that round to 0: the voice would never advance, and MixUntilEnd divides by
    // the step.
    voice.step = std::max<std::uint64_t>(1, static_cast<std::uint64_t>(std::llround(pitch * Voice::One)));
    // Pan -1 gives angle 0, all left; pan 0 gives a quarter of pi, about 0.707 of the gain on each
    // side.
    voice.left = gain * std::cos(angle);
    voice.right = gain * std::sin(angle);
    ++_activeVoices;
    return voice.id;
}

VoiceId Mixer::PlayLooped(SoundId sound, float gain) {
    const VoiceId id = Play(sound, gain);
    for (Voice& voice : _voices) {
        if (voice.id == id) {
            voice.looped = true;
        }
    }
    return id;
}

Voice& Mixer::FreeOrOldestVoice() {
    Voice* oldest = nullptr;
    for (Voice& voice : _voices) {
        if (!voice.Active()) {
            // Release leaves the flag set, and Play does not touch it, so a reused slot must lose
            // it here or a one-shot sound would repeat.
            voice.looped = false;
            return voice;
        }
        // An unlooped voice is stolen first: the music would otherwise always be the oldest.
        const bool older =
            !oldest || (voice.looped == oldest->looped ? voice.id < oldest->id : oldest->looped);
        // Between two voices of the same kind the smaller id wins; otherwise the unlooped one
        // does. With looped voice 1 and unlooped voice 9, voice 9 is taken.
        if (older) {
            oldest = &voice;
        }
    }
    // Reached only when every slot is active, so oldest is set.
    oldest->looped = false;
    Release(*oldest);
    ++_stolenVoices;
    return *oldest;
}

void Mixer::Release(Voice& voice) {
    // Idle slots reach this through StopAll; the test keeps them from being counted down twice.
    if (voice.Active()) {
        voice.id = VoiceId::None;
        --_activeVoices;
    }
}

void Mixer::Stop(VoiceId id) {
    for (Voice& voice : _voices) {
        // Idle slots all hold None, so None must not count as a match. The id of a voice that has
        // ended or been stolen matches nothing, and the call does nothing.
        if (id != VoiceId::None && voice.id == id) {
            Release(voice);
        }
    }
}

void Mixer::StopAll() {
    for (Voice& voice : _voices) {
        Release(voice);
    }
}

bool Mixer::IsPlaying(VoiceId id) const {
    return id != VoiceId::None &&
           std::any_of(_voices.begin(), _voices.end(), [id](const Voice& voice) { return voice.id == id; });
}

void Mixer::SetMasterGain(float gain) {
    RequireGain("gain", gain);
    _masterGain = gain;
}

void Mixer::Mix(std::span<float> interleaved) {
    if (interleaved.size() % AudioChannels != 0) {
        throw std::invalid_argument(
            fmt::format("samples: {} is not a whole number of frames", interleaved.size()));
    }
    const std::size_t frames = interleaved.size() / AudioChannels;
    std::fill(interleaved.begin(), interleaved.end(), 0.0f);
    const bool audible = _masterGain > 0;
    for (Voice& voice : _voices) {
        if (voice.Active()) {
            // Voices still advance when the master gain is zero, so raising it again finds the
            // sounds where they would have been.
            MixVoice(voice, interleaved.data(), frames, audible);
        }
    }
    if (audible) {
        ApplyMasterAndKnee(interleaved);
    }
    _framesMixed += frames;
}

void Mixer::MixVoice(Voice& voice, float* out, std::size_t frames, bool audible) {
    const std::uint64_t end = static_cast<std::uint64_t>(_sounds[voice.sound].buffer.Frames()) << 32;
    std::size_t done = 0;
    while (true) {
        done += MixUntilEnd(voice, out + AudioChannels * done, frames - done, audible);
        if (voice.position < end) {
            return; // the frames ran out first
        }
        // An empty sound has end 0 and would keep this loop running without mixing a frame, so it
        // is released even when looped.
        if (!voice.looped || end == 0) {
            Release(voice);
            return;
        }
        voice.position -= end; // keeps the fraction, so the seam is as smooth as the rest
        // The buffer filled exactly at the seam; the position is already wrapped, ready for the
        // next call.
        if (done == frames) {
            return;
        }
    }
}

// Mixes the voice until the frames or its samples run out; returns the frames mixed.
std::size_t Mixer::MixUntilEnd(Voice& voice, float* out, std::size_t frames, bool audible) {
    const StoredSound& sound = _sounds[voice.sound];
    const std::uint64_t end = static_cast<std::uint64_t>(sound.buffer.Frames()) << 32;
    // Unsigned, so a position past the end must give 0 here instead of wrapping to a huge count.
    const std::uint64_t left = end > voice.position ? end - voice.position : 0;
    // Rounded up, because a last partial step still starts inside the sound. For 4 samples at a
    // step of 1.5 this gives 3 frames, read at 0, 1.5 and 3.
    const std::uint64_t remaining = (left + voice.step - 1) / voice.step;
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(frames, remaining));
    if (audible) {
        const float* samples = sound.padded.data();
        std::uint64_t position = voice.position;
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t at = static_cast<std::size_t>(position >> 32);
            const float fraction = static_cast<float>(position & (Voice::One - 1)) * FractionScale;
            // At the last sample, at + 1 reads the padding zero.
            const float sample = samples[at] + (samples[at + 1] - samples[at]) * fraction;
            out[2 * i] += sample * voice.left;
            out[2 * i + 1] += sample * voice.right;
            position += voice.step;
        }
    }
    voice.position += voice.step * count;
    return count;
}

void Mixer::ApplyMasterAndKnee(std::span<float> interleaved) const {
    for (float& sample : interleaved) {
        // The gain comes before the knee, so the bend acts on the final level, and a gain above 1
        // still cannot push the output past full scale.
        sample = SoftKnee(sample * _masterGain);
    }
}

} // namespace Kiln
