// One keyframe of an animation track: the value at a time in seconds from the clip's start. The value
// has four numbers whatever the property: a scale uses x, y and z, a tint all four (red, green, blue,
// alpha), a visibility x alone (above one half is shown).
#pragma once

#include "core/Types.hpp"
#include "scene/Fields.hpp"

namespace Kiln {

struct AnimationKey {
    float time = 0;
    Vec4 value{1, 1, 1, 1};

    friend bool operator==(const AnimationKey&, const AnimationKey&) = default;
    static auto Fields() {
        return FieldList(Field("time", &AnimationKey::time), Field("value", &AnimationKey::value));
    }
};

} // namespace Kiln
