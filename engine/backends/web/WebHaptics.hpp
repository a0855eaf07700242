// Vibration in a browser page, through the page's Vibration API (navigator.vibrate). A pattern is
// durations only (buzz, pause, buzz, ...); the API has no strength. Browsers without the API (desktop
// browsers, iOS) and pages the player has not touched yet (browsers refuse to vibrate before the first
// gesture) get nothing, silently: the game never learns whether a phone buzzed.
#pragma once

#include "services/Haptics.hpp"

namespace Kiln {

class WebHaptics final : public Haptics {
public:
    // Negative durations count as zero: the browser would read them as huge unsigned numbers.
    void Vibrate(std::span<const int> patternMilliseconds) override;
};

} // namespace Kiln
