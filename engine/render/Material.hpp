// A material: which shader draws it (its kind: "lit", "unlit", "sky", ...), a main colour and any
// number of named colour properties ("_SkyColor1"). A material is a plain value: a renderer holds its
// own materials, so changing one changes what that renderer draws and nothing else.
#pragma once

#include "core/Types.hpp"
#include "scene/Fields.hpp"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Kiln {

class Material {
public:
    Material() = default;
    explicit Material(std::string shaderKind, Color mainColor = Colors::White);

    std::string name;
    std::string shader = "lit";
    Color color = Colors::White; // the main colour
    std::map<std::string, Color, std::less<>> colors;

    static auto Fields() {
        return FieldList(Field("name", &Material::name), Field("shader", &Material::shader),
                         Field("color", &Material::color), Field("colors", &Material::colors));
    }

    bool HasColor(std::string_view property) const;
    // The named colour; a property the material does not have reads as clear (0, 0, 0, 0).
    Color GetColor(std::string_view property) const;
    // Sets the named colour, adding the property when the material does not have it yet.
    void SetColor(std::string_view property, const Color& value);

    friend bool operator==(const Material&, const Material&) = default;
};

} // namespace Kiln
