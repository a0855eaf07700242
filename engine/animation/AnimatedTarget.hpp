// One object a playing clip animates, with the look it had when the clip started (its rest): the local
// scale, and the colour and switch of its drawn component, the first of a sprite, a renderer (its first
// material), a text label or an image on the object. A track's value is applied relative to the rest,
// and Restore puts the rest of one property back (only what a clip animates: a colour the game sets
// meanwhile stays). The object is held by reference: once destroyed, nothing is applied.
#pragma once

#include "animation/AnimationTrack.hpp"
#include "scene/World.hpp"

namespace Kiln {

class AnimatedTarget {
public:
    // Binds the object and reads its rest.
    void Capture(SceneObject& object);
    void Apply(AnimationTrack::Property property, const Vec4& value) const;
    void Restore(AnimationTrack::Property property) const;
    SceneObject* Object() const { return _object.Get(); }

private:
    ObjectRef _object;
    Vec3 _restScale{1};
    Color _restTint = Colors::White;
    bool _restVisible = true;
};

} // namespace Kiln
