// The game's sound: a listener on the game events that plays a synthesised sound for each moment the
// player should hear.
//
// - It only listens. It never reads or changes the game's state and draws its own random numbers (the
//   pitch of a removed part) from a stream of its own, so a seeded run plays out exactly the same, with
//   sound on or off.
// - Time is the mixer's clock (frames mixed so far): headless it follows simulated time, on a device it
//   follows what was played. It spaces the coin ladder and groups sounds that start together.
// - Hundreds of teeth can bite or burst in the same frame. Copies of one sound started together only add
//   up in loudness, so at most MaxStartsTogether of one sound start within GroupWindow seconds; the
//   mixer's voice limit covers the rest. A sound that comes thick and fast (the finish bursting a whole
//   stack) is played quieter the denser it comes, by the square root of its recent starts (decaying
//   over DensityTime), so a stream of them stays about as loud as one and the mix keeps its headroom.
// - The "sound" key of the key-value store (default 1, on) says whether the game is heard. Off, the
//   mixer is silenced and no voice is started: the output is exact zeros. It is read at start-up, and a
//   change the pause panel announces applies at once.
// Construct once at start-up: the constructor synthesises every sound into the mixer.
#pragma once

#include "Varnholt/Audio/CoinLadder.hpp"
#include "Varnholt/Audio/GameSound.hpp"
#include "Varnholt/Events/GameEventListener.hpp"

#include "audio/Mixer.hpp"
#include "core/Random.hpp"
#include "storage/KeyValueStore.hpp"

#include <array>
#include <cstdint>
#include <string_view>

namespace Varnholt::Audio {

class GameSounds final : public Events::GameEventListener {
public:
    static constexpr std::string_view SoundKey = Events::Settings::SoundKey;
    static constexpr std::uint64_t DefaultSeed = 0x5EED5;
    static constexpr int MaxStartsTogether = 3;
    static constexpr double GroupWindow = 0.03;
    static constexpr double DensityTime = 0.1;

    GameSounds(Kiln::Mixer& mixer, Kiln::KeyValueStore& store, std::uint64_t seed = DefaultSeed);

    bool SoundOn() const { return _soundOn; }
    // Stores the choice under "sound" and applies it at once (off stops every voice).
    void SetSoundOn(bool on);

    // Plays one of the game's sounds now, unless sound is off or too many copies just started.
    void Play(GameSound sound, float pitch = 1, float gain = 1);
    Kiln::SoundId Id(GameSound sound) const;

    void OnGate(Definitions::MultiplierType type, int value, int before, int after) override;
    void OnCoin(int total) override;
    void OnLevelComplete(int level, int attempt, int coins) override;
    void OnLevelFail(int level, int attempt) override;
    void OnToothBite() override;
    void OnPartRemoved() override;
    void OnToothBurst() override;
    void OnButtonTap() override;
    void OnSettingsChanged(const Events::Settings& settings) override;

private:
    struct StartGroup {
        double start = -1;
        int count = 0;
        double density = 0; // recent starts, decaying over DensityTime
        double last = 0;
    };

    void Apply();
    bool MayStart(StartGroup& group, double now) const;
    static float DensityGain(StartGroup& group, double now);

    Kiln::Mixer& _mixer;
    Kiln::KeyValueStore& _store;
    Kiln::Random _random;
    bool _soundOn = true;
    std::array<Kiln::SoundId, GameSoundCount> _ids{};
    std::array<StartGroup, GameSoundCount> _groups{};
    CoinLadder _coinLadder;
};

} // namespace Varnholt::Audio
