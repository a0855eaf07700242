/*
 * Describes each game sound as a few tone layers, built afresh on every call. For routes a sound
 * to a helper for its group or builds it directly, and the helpers depend on that routing, because
 * their last branch takes whatever they do not name. A new sound therefore needs a case in For as
 * well as a recipe.
 */
#include "Varnholt/Audio/GameSoundRecipes.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace Varnholt::Audio {
namespace {

using Kiln::Envelope;
using Kiln::SoundRecipe;
using Kiln::ToneLayer;
using Kiln::Waveform;

// Takes the delay last so that layers starting at once can leave it out; ToneLayer expects it
// between duration and gain, hence the changed order.
ToneLayer Layer(Waveform waveform, float fromHz, float toHz, float duration, float gain, Envelope envelope,
                float delay = 0) {
    return ToneLayer{waveform, fromHz, toHz, duration, delay, gain, envelope};
}

constexpr Envelope Pluck{0.003f, 0.06f, 0.5f, 0.06f};
constexpr Envelope Click{0.001f, 0.008f, 0.3f, 0.015f};
constexpr Envelope Crunch{0.001f, 0.02f, 0.35f, 0.03f};
constexpr Envelope Crumble{0.01f, 0.03f, 0.5f, 0.15f};
constexpr Envelope Held{0.005f, 0.05f, 0.7f, 0.12f};

SoundRecipe Gates(GameSound sound) {
    switch (sound) {
    case GameSound::GateMore: // two bright notes sliding up
        // Both notes double their frequency, an octave up; the second enters at 0.07, while the
        // first (0.16 long) still sounds.
        return {"gate more",
                {Layer(Waveform::Triangle, 523, 1047, 0.16f, 0.45f, Pluck),
                 Layer(Waveform::Square, 784, 1568, 0.16f, 0.1f, Pluck, 0.07f)}};
    case GameSound::GateFewer: // a buzzy slide down
        // The saw falls an octave, 392 to 196 Hz, and the quieter square starts where the saw will
        // end and falls a fifth further.
        return {"gate fewer",
                {Layer(Waveform::Saw, 392, 196, 0.28f, 0.3f, Held),
                 Layer(Waveform::Square, 196, 131, 0.22f, 0.08f, Held, 0.06f)}};
    default: // the count stayed: a neutral tick
        return {"gate same",
                {Layer(Waveform::Sine, 1800, 1700, 0.035f, 0.4f, Click),
                 Layer(Waveform::Noise, 0, 0, 0.012f, 0.08f, Click)}};
    }
}

SoundRecipe Eating(GameSound sound) {
    switch (sound) {
    case GameSound::ToothBite: // a chomp: a thud under a short crunch
        return {"tooth bite",
                {Layer(Waveform::Sine, 190, 90, 0.07f, 0.45f, Crunch),
                 Layer(Waveform::Noise, 3500, 2000, 0.05f, 0.25f, Crunch)},
                11};
    case GameSound::PartRemoved: // a falling knock in a crackle that crumbles away
        // The quiet second noise layer makes the tail: it runs from 0.02 to 0.22, while the other
        // two last 0.09.
        return {"part removed",
                {Layer(Waveform::Noise, 7000, 3000, 0.09f, 0.3f, Crunch),
                 Layer(Waveform::Noise, 2500, 800, 0.2f, 0.12f, Crumble, 0.02f),
                 Layer(Waveform::Triangle, 420, 250, 0.09f, 0.35f, Crunch)},
                23};
    default: // tooth burst: a pop
        // The sine drops more than two octaves, 320 to 70 Hz, under the noise.
        return {"tooth burst",
                {Layer(Waveform::Noise, 0, 0, 0.11f, 0.3f, Crunch),
                 Layer(Waveform::Sine, 320, 70, 0.12f, 0.4f, Crunch)},
                37};
    }
}

SoundRecipe Results(GameSound sound) {
    if (sound == GameSound::LevelComplete) { // a rising major arpeggio that rings on its top note
        // Notes start 0.11 apart and last 0.14, so neighbours overlap by 0.03. The top note starts
        // at 0.33 together with a faint square an octave below it.
        return {"level complete",
                {Layer(Waveform::Triangle, 523, 523, 0.14f, 0.4f, Pluck),
                 Layer(Waveform::Triangle, 659, 659, 0.14f, 0.4f, Pluck, 0.11f),
                 Layer(Waveform::Triangle, 784, 784, 0.14f, 0.4f, Pluck, 0.22f),
                 Layer(Waveform::Triangle, 1047, 1047, 0.5f, 0.45f, Held, 0.33f),
                 Layer(Waveform::Square, 523, 523, 0.5f, 0.06f, Held, 0.33f)}};
    }
    // level failed: three notes stepping down, the last one sagging
    return {"level fail",
            {Layer(Waveform::Saw, 330, 330, 0.22f, 0.25f, Held),
             Layer(Waveform::Saw, 262, 262, 0.22f, 0.25f, Held, 0.24f),
             Layer(Waveform::Saw, 196, 147, 0.55f, 0.28f, Held, 0.48f)}};
}

} // namespace

// The switch has no default, so a compiler can warn about an enumerator without a case, and a
// value outside the enumeration reaches the throw.
SoundRecipe GameSoundRecipes::For(GameSound sound) {
    switch (sound) {
    case GameSound::GateMore:
    case GameSound::GateFewer:
    case GameSound::GateSame:
        return Gates(sound);
    case GameSound::ToothBite:
    case GameSound::PartRemoved:
    case GameSound::ToothBurst:
        return Eating(sound);
    case GameSound::Coin: // the classic two-step chime
        // The second note is a fifth higher and starts at 0.05, just before the first ends at
        // 0.055.
        return {"coin",
                {Layer(Waveform::Square, 1319, 1319, 0.055f, 0.16f, Click),
                 Layer(Waveform::Square, 1976, 1976, 0.16f, 0.16f, Pluck, 0.05f)}};
    case GameSound::LevelComplete:
    case GameSound::LevelFail:
        return Results(sound);
    case GameSound::ButtonTap:
        return {"button tap", {Layer(Waveform::Sine, 1100, 750, 0.04f, 0.35f, Click)}};
    }
    // The enumerators run from 0 to 9, so a cast 10 gives "sound: 10".
    throw std::out_of_range(fmt::format("sound: {}", static_cast<int>(sound)));
}

} // namespace Varnholt::Audio
