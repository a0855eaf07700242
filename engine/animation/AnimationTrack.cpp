#include "animation/AnimationTrack.hpp"

namespace Kiln {

Vec4 AnimationTrack::Sample(float time) const {
    // The latest key at or before the time, and the earliest one after it.
    const AnimationKey* before = nullptr;
    const AnimationKey* after = nullptr;
    for (const AnimationKey& key : keys) {
        if (key.time <= time) {
            if (!before || key.time >= before->time) {
                before = &key;
            }
        } else if (!after || key.time < after->time) {
            after = &key;
        }
    }
    if (!before && !after) {
        return Vec4{1, 1, 1, 1};
    }
    if (!before || !after) {
        return before ? before->value : after->value;
    }
    const float span = after->time - before->time;
    const float blend = (time - before->time) / span; // span > 0: `after` is strictly later
    return before->value + (after->value - before->value) * blend;
}

} // namespace Kiln
