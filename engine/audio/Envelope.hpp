#pragma once

#include <algorithm>

namespace Kiln {

// Attack, decay, sustain, release: the loudness of a tone over its life. Times are in seconds, the
// sustain is a level in [0, 1]. The release is a fade over the tone's last `release` seconds laid over
// the rest of the curve, so a tone always ends in silence, and one shorter than its release still
// sounds (it fades from its first sample on).
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.6f;
    float release = 0.05f;

    float LevelAt(float time, float duration) const {
        if (time < 0 || time >= duration) {
            return 0;
        }
        const float releaseTime = std::min(release, duration);
        const float fade = releaseTime > 0 ? std::min(1.0f, (duration - time) / releaseTime) : 1.0f;
        return HeldLevel(time) * fade;
    }

private:
    float HeldLevel(float time) const {
        if (time < attack) {
            return time / attack;
        }
        if (time < attack + decay) {
            return 1 - (1 - sustain) * (time - attack) / decay;
        }
        return sustain;
    }
};

} // namespace Kiln
