// The background music: four bars (I, vi, IV, V) of synthesised voices, a triangle bass on every beat
// and a soft sine arpeggio on the half beats, rendered once at start-up and looped by the mixer without
// a seam, well under the effects (Gain).
//
// - It plays while both "sound" and "music" are on, and follows a change the pause panel announces at
//   once. Off, it starts no voice at all, so the mix is exactly the effects' own.
// - Like the effects it only listens: the game plays out the same with it or without it.
// - Music is code, not a sample file: the recipe below is all the web build carries for it.
#pragma once

#include "Varnholt/Events/GameEventListener.hpp"

#include "audio/Mixer.hpp"
#include "audio/SoundRecipe.hpp"
#include "storage/KeyValueStore.hpp"

namespace Varnholt::Audio {

class GameMusic final : public Events::GameEventListener {
public:
    static constexpr float Gain = 0.22f;
    static constexpr float BeatSeconds = 0.5f; // 120 beats a minute
    static constexpr int Bars = 4;
    static constexpr int BeatsPerBar = 4;

    // Adds the music to the mixer (after every effect, so the effects keep their ids) and starts it when
    // the stored settings say so.
    GameMusic(Kiln::Mixer& mixer, const Kiln::KeyValueStore& store);

    static Kiln::SoundRecipe Recipe();
    static constexpr float LoopSeconds() { return BeatSeconds * BeatsPerBar * Bars; }

    bool Playing() const { return _mixer.IsPlaying(_voice); }
    void OnSettingsChanged(const Events::Settings& settings) override;

private:
    void Apply(const Events::Settings& settings);

    Kiln::Mixer& _mixer;
    Kiln::SoundId _sound{};
    Kiln::VoiceId _voice = Kiln::VoiceId::None;
};

} // namespace Varnholt::Audio
