/*
 * Renders every recipe into the mixer at construction and then answers game events by playing the
 * stored ids. The handlers go through Play, which drops a sound when the setting is off or too
 * many of its kind have just started, and lowers the gain of those that crowd together. Each sound
 * has its own StartGroup, so a burst of one does not hold back another.
 */
#include "Varnholt/Audio/GameSounds.hpp"

#include "Varnholt/Audio/GameSoundRecipes.hpp"

#include "audio/SoundSynth.hpp"

#include <cmath>

namespace Varnholt::Audio {
namespace {

std::size_t Index(GameSound sound) {
    return static_cast<std::size_t>(sound);
}

} // namespace

GameSounds::GameSounds(Kiln::Mixer& mixer, Kiln::KeyValueStore& store, std::uint64_t seed)
    : _mixer(mixer), _store(store), _random(seed) {
    // Relies on the enumerators running from 0 without gaps, with ButtonTap last, as
    // GameSoundCount is derived from it.
    for (int i = 0; i < GameSoundCount; ++i) {
        const auto sound = static_cast<GameSound>(i);
        _ids[Index(sound)] = _mixer.AddSound(Kiln::SoundSynth::Render(GameSoundRecipes::For(sound)));
    }
    _soundOn = Events::Settings::SoundOn(_store);
    Apply();
}

void GameSounds::SetSoundOn(bool on) {
    Events::Settings::Store(_store, SoundKey, on);
    _soundOn = on;
    Apply();
}

// StopAll matters besides the zero gain: without it, a sound still running could be heard again
// once the gain returns.
void GameSounds::Apply() {
    _mixer.SetMasterGain(_soundOn ? 1.0f : 0.0f);
    if (!_soundOn) {
        _mixer.StopAll();
    }
}

Kiln::SoundId GameSounds::Id(GameSound sound) const {
    return _ids.at(Index(sound));
}

// The window is fixed at its first start and refused starts do not extend it. With a limit of 3,
// the first start sets the count to 1, the next two see 1 and 2 and pass, and a fourth sees 3 and
// is refused.
bool GameSounds::MayStart(StartGroup& group, double now) const {
    if (group.start >= 0 && now - group.start < GroupWindow) {
        return group.count++ < MaxStartsTogether;
    }
    group.start = now;
    group.count = 1;
    return true;
}

// Density is a decaying count of recent starts, and the gain is 1 / sqrt(density). After a long
// pause the first start gets 1; a second at the same instant makes the density 2 and gets about
// 0.71.
float GameSounds::DensityGain(StartGroup& group, double now) {
    // After a pause of ten decay times the sound is alone again, exactly.
    const double since = now - group.last;
    group.density = (since > 10 * DensityTime ? 0.0 : group.density * std::exp(-since / DensityTime)) + 1;
    group.last = now;
    return static_cast<float>(1 / std::sqrt(group.density));
}

void GameSounds::Play(GameSound sound, float pitch, float gain) {
    StartGroup& group = _groups[Index(sound)];
    const double now = _mixer.Time();
    // MayStart and DensityGain change the group, so muted starts must touch neither and refused
    // ones must not add density.
    if (_soundOn && MayStart(group, now)) {
        _mixer.Play(Id(sound), gain * DensityGain(group, now), pitch);
    }
}

void GameSounds::OnGate(Definitions::MultiplierType, int, int before, int after) {
    Play(after > before ? GameSound::GateMore : after < before ? GameSound::GateFewer : GameSound::GateSame);
}

void GameSounds::OnCoin(int) {
    // Play checks the setting too, but by then Next would have moved the ladder; muted coins must
    // not climb it.
    if (_soundOn) {
        Play(GameSound::Coin, _coinLadder.Next(_mixer.Time()));
    }
}

void GameSounds::OnLevelComplete(int, int, int) {
    Play(GameSound::LevelComplete);
}

void GameSounds::OnLevelFail(int, int) {
    Play(GameSound::LevelFail);
}

void GameSounds::OnToothBite() {
    Play(GameSound::ToothBite, _random.Range(0.94f, 1.06f), 0.8f);
}

void GameSounds::OnPartRemoved() {
    Play(GameSound::PartRemoved, _random.Range(0.85f, 1.18f));
}

void GameSounds::OnToothBurst() {
    Play(GameSound::ToothBurst, _random.Range(0.92f, 1.08f), 0.8f);
}

void GameSounds::OnButtonTap() {
    Play(GameSound::ButtonTap);
}

// The panel has stored the choice already; only the mixer has to follow.
void GameSounds::OnSettingsChanged(const Events::Settings& settings) {
    if (settings.sound != _soundOn) {
        _soundOn = settings.sound;
        Apply();
    }
}

} // namespace Varnholt::Audio
