/*
 * Turns a transform record into a position, rotation and scale and writes them to a transform, in
 * full or by a fraction. Both public methods take their goal from DestinationPosition, so they
 * agree on the offset. IsLocal picks one space for reading the offset, reading the current
 * placement and writing the result; these must stay in step.
 */
#include "Quillbeam/Extensions/TransformExtensions.hpp"

#include "core/Space.hpp"

namespace Quillbeam::Extensions {

// The offset is added as it stands, in the record's space: a record at (1, 0, 0) with an offset at
// (5, 2, 0) gives (6, 2, 0).
Kiln::Vec3 TransformExtensions::DestinationPosition(const Models::TransformData& transformData,
                                                    const Kiln::Transform* offsetTransform) {
    if (!offsetTransform) {
        return transformData.Position;
    }
    const Kiln::Vec3 offset =
        transformData.IsLocal ? offsetTransform->LocalPosition() : offsetTransform->Position();
    return transformData.Position + offset;
}

void TransformExtensions::ApplyTransformData(Kiln::Transform& transform,
                                             const Models::TransformData& transformData,
                                             const Kiln::Transform* offsetTransform) {
    const Kiln::Vec3 destination = DestinationPosition(transformData, offsetTransform);
    const Kiln::Quat rotation = Kiln::Space::FromEuler(transformData.Rotation);
    if (transformData.IsLocal) {
        transform.SetLocalPosition(destination);
        transform.SetLocalRotation(rotation);
    } else {
        transform.SetPosition(destination);
        transform.SetRotation(rotation);
    }
    transform.SetLocalScale(transformData.Scale);
}

void TransformExtensions::ApplyTransformDataLerp(Kiln::Transform& transform,
                                                 const Models::TransformData& transformData, float lerpValue,
                                                 const Kiln::Transform* offsetTransform) {
    // Written so that NaN counts as 0, like any value at or below 0.
    const float k = lerpValue > 0 ? (lerpValue < 1 ? lerpValue : 1.0f) : 0.0f;
    // Leaves before any setter runs, so a factor of 0 does not even rewrite the current values.
    if (k == 0) {
        return;
    }
    const Kiln::Vec3 destination = DestinationPosition(transformData, offsetTransform);
    const Kiln::Quat rotation = Kiln::Space::FromEuler(transformData.Rotation);
    if (transformData.IsLocal) {
        const Kiln::Vec3 current = transform.LocalPosition();
        // Covers the fraction k of the way that is left: from 0 toward 8 with k at 0.5, repeated
        // calls give 4, 6, 7.
        transform.SetLocalPosition(current + (destination - current) * k);
        transform.SetLocalRotation(Kiln::Space::Nlerp(transform.LocalRotation(), rotation, k));
    } else {
        const Kiln::Vec3 current = transform.Position();
        transform.SetPosition(current + (destination - current) * k);
        transform.SetRotation(Kiln::Space::Nlerp(transform.Rotation(), rotation, k));
    }
    const Kiln::Vec3 scale = transform.LocalScale();
    // Scale blends the same way: 1 toward 3 with k at 0.25 gives 1.5.
    transform.SetLocalScale(scale + (transformData.Scale - scale) * k);
}

} // namespace Quillbeam::Extensions
