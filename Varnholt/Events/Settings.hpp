// The player's settings: whether the game is heard, whether its music plays (only heard with the sound
// on) and whether the phone vibrates. They live in the key-value store under keys of their own
// ("sound", "music", "vibration"; 1 on, 0 off, on when absent), so they outlive a scene reload and a
// new run. Every setting keeps to one rule (Rule): a stored value other than 0 or 1 reads as on, the
// default. A new setting is a key here and an entry in Keys. The pause panel changes them and announces
// the change; the sound, the music and the vibration follow it at once.
#pragma once

#include "storage/KeyValueStore.hpp"
#include "storage/StoredIntRule.hpp"

#include <array>

#include <string_view>

namespace Varnholt::Events {

struct Settings {
    static constexpr std::string_view SoundKey = "sound";
    static constexpr std::string_view MusicKey = "music";
    static constexpr std::string_view VibrationKey = "vibration";
    static constexpr std::array Keys = {SoundKey, MusicKey, VibrationKey};

    static constexpr Kiln::StoredIntRule Rule(std::string_view key) {
        return Kiln::StoredIntRule::Switch(key, true);
    }

    bool sound = true;
    bool vibration = true;
    bool music = true;

    static Settings Read(const Kiln::KeyValueStore& store);
    static bool On(const Kiln::KeyValueStore& store, std::string_view key);
    static bool SoundOn(const Kiln::KeyValueStore& store);
    static bool VibrationOn(const Kiln::KeyValueStore& store);
    static bool MusicOn(const Kiln::KeyValueStore& store);
    static void Store(Kiln::KeyValueStore& store, std::string_view key, bool on);

    bool operator==(const Settings&) const = default;
};

} // namespace Varnholt::Events
