// Where new particles start and which way they go, in the system's own space (forward is +Z).
//   Sphere: anywhere inside a ball of `radius`, moving outward from its centre.
//   Cone:   on a disc of `radius` across the forward axis, moving forward and spreading outward: a
//           particle born at the rim leans `angle` degrees off the axis, one at the centre goes straight.
#pragma once

#include "scene/Fields.hpp"

#include <string_view>
#include <utility>

namespace Kiln {

struct ParticleShape {
    enum class Kind { Sphere, Cone };

    Kind kind = Kind::Cone;
    float radius = 1;
    float angle = 25; // degrees, cone only

    static auto Fields() {
        return FieldList(Field("kind", &ParticleShape::kind), Field("radius", &ParticleShape::radius),
                         Field("angle", &ParticleShape::angle));
    }
};

template <>
struct EnumNames<ParticleShape::Kind> {
    static constexpr std::pair<ParticleShape::Kind, std::string_view> values[] = {
        {ParticleShape::Kind::Sphere, "Sphere"}, {ParticleShape::Kind::Cone, "Cone"}};
};

} // namespace Kiln
