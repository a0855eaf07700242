/*
 * Looks up named colours by string_view; the map's transparent std::less<> compares it directly,
 * so only adding a property builds a std::string.
 */
#include "render/Material.hpp"

namespace Kiln {

Material::Material(std::string shaderKind, Color mainColor)
    : shader(std::move(shaderKind)), color(mainColor) {}

bool Material::HasColor(std::string_view property) const {
    return colors.find(property) != colors.end();
}

Color Material::GetColor(std::string_view property) const {
    // Uses find because reading a missing property must not add it to the map.
    const auto it = colors.find(property);
    return it == colors.end() ? Colors::Clear : it->second;
}

void Material::SetColor(std::string_view property, const Color& value) {
    if (const auto it = colors.find(property); it != colors.end()) {
        it->second = value;
    } else {
        colors.emplace(std::string(property), value);
    }
}

} // namespace Kiln
