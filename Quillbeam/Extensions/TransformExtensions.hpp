// Applies transform records (Models::TransformData) to transforms: at once, or as one blending step
// that a caller repeats every frame with a fixed factor, so the transform eases toward the record ever
// more slowly and never overshoots.
//
// An offset transform shifts the destination by its position: its local position for a local record,
// its world position for a world record. Its rotation and scale play no part. The record's scale is
// always applied as the local scale, whether the record is local or not.
#pragma once

#include "Quillbeam/Models/TransformData.hpp"
#include "scene/Transform.hpp"

namespace Quillbeam::Extensions {

class TransformExtensions {
public:
    TransformExtensions() = delete;

    static void ApplyTransformData(Kiln::Transform& transform, const Models::TransformData& transformData,
                                   const Kiln::Transform* offsetTransform = nullptr);
    // lerpValue is limited to [0, 1]: 0 (or less) changes nothing, 1 (or more) places the transform as
    // ApplyTransformData does. Rotations blend by normalised linear interpolation.
    static void ApplyTransformDataLerp(Kiln::Transform& transform, const Models::TransformData& transformData,
                                       float lerpValue, const Kiln::Transform* offsetTransform = nullptr);

private:
    // Where the record puts the transform's position (local or world, as the record says).
    static Kiln::Vec3 DestinationPosition(const Models::TransformData& transformData,
                                          const Kiln::Transform* offsetTransform);
};

} // namespace Quillbeam::Extensions
