// One animated property of one object over a clip: the object is named by its path below the
// animator's own object ("" for the object itself, "Panel/Label" for a grandchild), and the property
// takes the keys' values blended linearly between neighbouring keys.
//
// Values are relative to the object's look when the clip started, so that one clip fits objects of any
// size and colour: a scale multiplies the local scale, a tint multiplies the colour of the object's drawn
// component (a renderer's first material, a sprite, a text label or an image; values above 1 brighten
// it), a visibility switches that drawn component on or off.
//
// Sampling rules (no allocation, keys in any order): before the earliest key and after the latest, that
// key's value holds; of keys at the same time, the first ends the blend arriving there and the last
// starts the one leaving (a step). A track without keys holds the identity (1, 1, 1, 1).
#pragma once

#include "animation/AnimationKey.hpp"
#include "scene/Fields.hpp"

#include <string>
#include <vector>

namespace Kiln {

struct AnimationTrack {
    enum class Property { Scale, Tint, Visible };

    std::string target; // the path below the animator's object; empty for the object itself
    Property property = Property::Scale;
    std::vector<AnimationKey> keys;

    Vec4 Sample(float time) const;

    friend bool operator==(const AnimationTrack&, const AnimationTrack&) = default;
    static auto Fields() {
        return FieldList(Field("target", &AnimationTrack::target),
                         Field("property", &AnimationTrack::property), Field("keys", &AnimationTrack::keys));
    }
};

template <>
struct EnumNames<AnimationTrack::Property> {
    static constexpr std::pair<AnimationTrack::Property, std::string_view> values[] = {
        {AnimationTrack::Property::Scale, "Scale"},
        {AnimationTrack::Property::Tint, "Tint"},
        {AnimationTrack::Property::Visible, "Visible"}};
};

} // namespace Kiln
