/*
 * Builds placements by delegation: the shorter constructors fill in what they were not given and
 * pass everything to the longest one, which sets the fields.
 */
#include "Quillbeam/Models/TransformData.hpp"

#include "core/Space.hpp"

namespace Quillbeam::Models {

// No turn is the identity quaternion converted to Euler angles, the form Rotation holds.
TransformData::TransformData(const Kiln::Vec3& position, bool isLocal)
    : TransformData(position, Kiln::Space::ToEuler(Kiln::QuatIdentity), Kiln::VecOne, isLocal) {}

TransformData::TransformData(const Kiln::Vec3& position, const Kiln::Vec3& rotation, bool isLocal)
    : TransformData(position, rotation, Kiln::VecOne, isLocal) {}

TransformData::TransformData(const Kiln::Vec3& position, const Kiln::Vec3& rotation, const Kiln::Vec3& scale,
                             bool isLocal)
    : IsLocal(isLocal), Position(position), Rotation(rotation), Scale(scale) {}

} // namespace Quillbeam::Models
