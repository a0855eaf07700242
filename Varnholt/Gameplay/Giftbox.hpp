// A breakable object that hides another one, the gift. At creation (instead of looking up its objective)
// the box copies the gift template beside itself, under its own parent, at its own world position with
// the world rotation giftRotation and the uniform local scale giftScale, and keeps the copy in
// giftObject. The counted objective eats the box, then switches to the gift and spends a hidden count
// drawn from [minValue, maxValue).
#pragma once

#include "Varnholt/Gameplay/FracturedObject.hpp"

namespace Varnholt::Gameplay {

class Giftbox : public FracturedObject {
public:
    static constexpr std::string_view TypeName = "Giftbox";

    Kiln::ObjectRef giftObject;       // the template at first, the copy after creation
    Kiln::Vec3 giftRotation{0, 0, 0}; // Euler angles in degrees, world
    float giftScale = 0;
    int minValue = 0; // included
    int maxValue = 0; // excluded

    void OnCreate() override;

    static auto Fields() {
        return std::tuple_cat(FracturedObject::Fields(),
                              Kiln::FieldList(Kiln::Field("giftObject", &Giftbox::giftObject),
                                              Kiln::Field("giftRotation", &Giftbox::giftRotation),
                                              Kiln::Field("giftScale", &Giftbox::giftScale),
                                              Kiln::Field("minValue", &Giftbox::minValue),
                                              Kiln::Field("maxValue", &Giftbox::maxValue)));
    }
};

} // namespace Varnholt::Gameplay
