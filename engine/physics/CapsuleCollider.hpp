// A capsule collider: a segment along one local axis (`direction`) swept by `radius`. `height` is the
// full length from cap to cap; a height below twice the radius gives a sphere. The height scales with
// the object's scale along the axis, the radius with the larger of the other two.
#pragma once

#include "physics/Collider.hpp"

#include <string_view>
#include <utility>

namespace Kiln {

class CapsuleCollider final : public Collider {
public:
    enum class Direction { X, Y, Z };

    float radius = 0.5f;
    float height = 2;
    Direction direction = Direction::Y;

    static auto Fields() {
        return std::tuple_cat(Collider::Fields(), FieldList(Field("radius", &CapsuleCollider::radius),
                                                            Field("height", &CapsuleCollider::height),
                                                            Field("direction", &CapsuleCollider::direction)));
    }

    Shape WorldShape() const override;
};

template <>
struct EnumNames<CapsuleCollider::Direction> {
    static constexpr std::pair<CapsuleCollider::Direction, std::string_view> values[] = {
        {CapsuleCollider::Direction::X, "X"},
        {CapsuleCollider::Direction::Y, "Y"},
        {CapsuleCollider::Direction::Z, "Z"}};
};

} // namespace Kiln
