/*
 * Maps the sound and vibration switches to integers in the key-value store, where a missing key
 * reads as 1 and so as on.
 */
#include "Varnholt/Events/Settings.hpp"

namespace Varnholt::Events {

Settings Settings::Read(const Kiln::KeyValueStore& store) {
    return {SoundOn(store), VibrationOn(store)};
}

bool Settings::SoundOn(const Kiln::KeyValueStore& store) {
    return store.GetInt(SoundKey, 1) != 0;
}

bool Settings::VibrationOn(const Kiln::KeyValueStore& store) {
    return store.GetInt(VibrationKey, 1) != 0;
}

void Settings::Store(Kiln::KeyValueStore& store, std::string_view key, bool on) {
    store.SetInt(key, on ? 1 : 0);
}

} // namespace Varnholt::Events
