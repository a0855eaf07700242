// A phone's vibration motor, as the game reaches it: a pattern of durations in milliseconds
// (buzz, pause, buzz, ...). Motors have no strength setting, only time. Platforms without one get
// SilentHaptics, so that game code never asks whether vibration exists.
#pragma once

#include <span>

namespace Kiln {

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual void Vibrate(std::span<const int> patternMilliseconds) = 0;
};

class SilentHaptics final : public Haptics {
public:
    void Vibrate(std::span<const int>) override {}
};

} // namespace Kiln
