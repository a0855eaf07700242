/*
 * Turns stored integers into on/off settings: the readers all go through On, and so through Rule,
 * while Store writes a plain 1 or 0.
 */
#include "Varnholt/Events/Settings.hpp"

namespace Varnholt::Events {

Settings Settings::Read(const Kiln::KeyValueStore& store) {
    return {.sound = SoundOn(store), .vibration = VibrationOn(store), .music = MusicOn(store)};
}

bool Settings::On(const Kiln::KeyValueStore& store, std::string_view key) {
    // Rule has already turned a missing value, or a 7, into the default 1.
    return Rule(key).Read(store) == 1;
}

bool Settings::SoundOn(const Kiln::KeyValueStore& store) {
    return On(store, SoundKey);
}

bool Settings::VibrationOn(const Kiln::KeyValueStore& store) {
    return On(store, VibrationKey);
}

bool Settings::MusicOn(const Kiln::KeyValueStore& store) {
    return On(store, MusicKey);
}

void Settings::Store(Kiln::KeyValueStore& store, std::string_view key, bool on) {
    store.SetInt(key, on ? 1 : 0);
}

} // namespace Varnholt::Events
