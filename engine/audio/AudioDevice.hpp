#pragma once

#include <string_view>

namespace Kiln {

// Where the mixer's output goes. The program calls Update once a frame with the frame's duration, at
// the start of the frame before the game runs it; a device mixes as much as it needs then (a headless
// device: the frame's share of simulated time, so a sound the game starts during the frame begins at
// the frame's simulated time; a streaming device: whatever its queue has room for). Devices run on the
// main thread.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    virtual void Update(double deltaSeconds) = 0;
    // "headless", "openal", ...: for the log and for tests.
    virtual std::string_view Name() const = 0;

protected:
    AudioDevice() = default;
};

} // namespace Kiln
