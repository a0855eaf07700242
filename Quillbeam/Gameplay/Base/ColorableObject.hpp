// The colour of a renderer's material, read and written in one place: a named colour property when the
// material has one (customColorProperty), its main colour otherwise.
//
// Reading without a usable named property takes the first material's main colour, while writing goes
// to the material at customMaterialIndex; the two agree when the index is 0. Without a renderer the
// colour reads black and writes are ignored. An index outside the renderer's materials throws
// std::out_of_range.
#pragma once

#include "core/Types.hpp"
#include "render/Renderer.hpp"
#include "runtime/Behaviour.hpp"

#include <string>

namespace Quillbeam::Gameplay::Base {

class ColorableObject : public Kiln::Behaviour {
public:
    static constexpr std::string_view TypeName = "ColorableObject";

    std::string customColorProperty;
    int customMaterialIndex = 0;

    Kiln::Color Color() const;
    void SetColor(const Kiln::Color& color);

    static auto Fields() {
        using C = ColorableObject;
        return Kiln::FieldList(Kiln::Field("customColorProperty", &C::customColorProperty),
                               Kiln::Field("customMaterialIndex", &C::customMaterialIndex),
                               Kiln::Field("_renderer", &C::_renderer));
    }

private:
    Kiln::Material& CustomMaterial() const;

    Kiln::Ref<Kiln::Renderer> _renderer;
};

} // namespace Quillbeam::Gameplay::Base
