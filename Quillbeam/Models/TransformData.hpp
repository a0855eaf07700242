// A placement as a value: a position, Euler angles in degrees and a scale, either relative to the
// parent (IsLocal) or in world space. The scale is always a local scale. TransformExtensions applies a
// record to a transform, at once or one blending step at a time.
//
// A record made without arguments is all zeros, its scale included; the constructors that take a
// position fill in no turn and a scale of 1 for what they are not given. Records can be written in
// content as {"IsLocal": true, "Position": [0, 1, 0], "Rotation": [0, 90, 0], "Scale": [1, 1, 1]}.
#pragma once

#include "core/Types.hpp"
#include "scene/Fields.hpp"

namespace Quillbeam::Models {

struct TransformData {
    bool IsLocal = false;
    Kiln::Vec3 Position{0, 0, 0};
    Kiln::Vec3 Rotation{0, 0, 0};
    Kiln::Vec3 Scale{0, 0, 0};

    TransformData() = default;
    TransformData(const Kiln::Vec3& position, bool isLocal);
    TransformData(const Kiln::Vec3& position, const Kiln::Vec3& rotation, bool isLocal);
    TransformData(const Kiln::Vec3& position, const Kiln::Vec3& rotation, const Kiln::Vec3& scale,
                  bool isLocal);

    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("IsLocal", &TransformData::IsLocal),
                               Kiln::Field("Position", &TransformData::Position),
                               Kiln::Field("Rotation", &TransformData::Rotation),
                               Kiln::Field("Scale", &TransformData::Scale));
    }
};

} // namespace Quillbeam::Models
