/*
 * Writes the music as a list of timed notes, has it rendered to one sound and keeps at most one
 * looping voice of it. Recipe turns the chord and arpeggio tables into layers through Note and Hz.
 * The constructor renders them before it first runs Apply, since Apply plays the rendered sound;
 * later setting changes go through Apply too.
 */
#include "Varnholt/Audio/GameMusic.hpp"

#include "audio/SoundSynth.hpp"

#include <array>
#include <cmath>

namespace Varnholt::Audio {
namespace {

// Semitones above middle C of a chord's root, third and fifth.
using Chord = std::array<int, 3>;
// Offsets may be negative: {-3, 0, 4} is the A below middle C, then C and E, an A minor chord.
constexpr std::array<Chord, GameMusic::Bars> Progression{{{0, 4, 7}, {-3, 0, 4}, {-7, -3, 0}, {-5, -1, 2}}};
// Which chord tone each half beat of a bar plays: up and back down.
constexpr std::array Arpeggio{0, 1, 2, 1, 0, 1, 2, 1};
// One entry per half beat: fewer would leave a bar's end without arpeggio, more would run into the
// next bar.
static_assert(Arpeggio.size() == 2 * GameMusic::BeatsPerBar);

constexpr float MiddleC = 261.63f;

// Twelve semitones double the frequency, so Hz(-12) is about 130.8.
float Hz(int semitones) {
    return MiddleC * std::pow(2.0f, static_cast<float>(semitones) / 12.0f);
}

Kiln::ToneLayer Note(Kiln::Waveform waveform, int semitones, float start, float length, float gain) {
    Kiln::ToneLayer note;
    note.waveform = waveform;
    note.startHz = note.endHz = Hz(semitones);
    note.delay = start;
    note.duration = length; // each note ends where its slot does, so the last one ends the loop
    note.gain = gain;
    note.envelope = {.attack = 0.01f, .decay = 0.12f, .sustain = 0.45f, .release = 0.08f};
    return note;
}

} // namespace

// Gives 4 * (4 + 8) = 48 layers; the last bass note starts at 7.5 s and ends at 8 s, which is
// LoopSeconds().
Kiln::SoundRecipe GameMusic::Recipe() {
    Kiln::SoundRecipe recipe{.name = "music", .layers = {}, .noiseSeed = 1};
    const float half = BeatSeconds / 2;
    for (int bar = 0; bar < Bars; ++bar) {
        const Chord& chord = Progression[static_cast<std::size_t>(bar)];
        const float barStart = static_cast<float>(bar * BeatsPerBar) * BeatSeconds;
        for (int beat = 0; beat < BeatsPerBar; ++beat) {
            const int root = chord[0] - (beat % 2 == 0 ? 24 : 12); // the root, an octave up on the off-beats
            recipe.layers.push_back(Note(Kiln::Waveform::Triangle, root,
                                         barStart + static_cast<float>(beat) * BeatSeconds, BeatSeconds,
                                         0.5f));
        }
        for (std::size_t step = 0; step < Arpeggio.size(); ++step) {
            const int tone = chord[static_cast<std::size_t>(Arpeggio[step])] + 12;
            recipe.layers.push_back(
                Note(Kiln::Waveform::Sine, tone, barStart + static_cast<float>(step) * half, half, 0.3f));
        }
    }
    return recipe;
}

GameMusic::GameMusic(Kiln::Mixer& mixer, const Kiln::KeyValueStore& store)
    : _mixer(mixer), _sound(mixer.AddSound(Kiln::SoundSynth::Render(Recipe()))) {
    Apply(Events::Settings::Read(store));
}

void GameMusic::OnSettingsChanged(const Events::Settings& settings) {
    Apply(settings);
}

void GameMusic::Apply(const Events::Settings& settings) {
    const bool heard = settings.sound && settings.music;
    // The Playing check keeps a repeated announcement from starting a second voice over the first.
    if (heard && !Playing()) {
        _voice = _mixer.PlayLooped(_sound, Gain);
    } else if (!heard) {
        _mixer.Stop(_voice);
        _voice = Kiln::VoiceId::None;
    }
}

} // namespace Varnholt::Audio
