#include "backends/web/WebHaptics.hpp"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <vector>

namespace {

// The body below is JavaScript: the formatter leaves it alone.
// clang-format off
// Reaching the API may throw (a replaced or locked-down navigator); vibration is a nicety, so any
// failure is the same as no motor.
EM_JS(void, kiln_web_vibrate, (const int* pattern, int count), {
    try {
        if (typeof navigator === "undefined" || typeof navigator.vibrate !== "function")
            return;
        if (navigator.userActivation && !navigator.userActivation.hasBeenActive)
            return;
        var durations = [];
        for (var i = 0; i < count; ++i)
            durations.push(HEAP32[(pattern >> 2) + i]);
        navigator.vibrate(durations);
    } catch (e) {
    }
})
// clang-format on

} // namespace

namespace Kiln {

void WebHaptics::Vibrate(std::span<const int> patternMilliseconds) {
    if (patternMilliseconds.empty()) {
        return; // an empty pattern would cancel a vibration that is running, which nobody asked for
    }
    std::vector<int> durations(patternMilliseconds.begin(), patternMilliseconds.end());
    std::transform(durations.begin(), durations.end(), durations.begin(),
                   [](int ms) { return std::max(ms, 0); });
    kiln_web_vibrate(durations.data(), static_cast<int>(durations.size()));
}

} // namespace Kiln
