// A short animation played when its trigger fires on the animator: tracks over `duration` seconds. When
// it ends it either returns (every animated object gets back the look it had when the clip started) or
// holds (the last values stay, for a look that is gone for good, such as a taken gate).
#pragma once

#include "animation/AnimationTrack.hpp"
#include "scene/Fields.hpp"

#include <string>
#include <vector>

namespace Kiln {

struct AnimationClip {
    enum class End { Return, Hold };

    std::string trigger;
    float duration = 0;
    End end = End::Return;
    std::vector<AnimationTrack> tracks;

    friend bool operator==(const AnimationClip&, const AnimationClip&) = default;
    static auto Fields() {
        return FieldList(Field("trigger", &AnimationClip::trigger),
                         Field("duration", &AnimationClip::duration), Field("end", &AnimationClip::end),
                         Field("tracks", &AnimationClip::tracks));
    }
};

template <>
struct EnumNames<AnimationClip::End> {
    static constexpr std::pair<AnimationClip::End, std::string_view> values[] = {
        {AnimationClip::End::Return, "Return"}, {AnimationClip::End::Hold, "Hold"}};
};

} // namespace Kiln
