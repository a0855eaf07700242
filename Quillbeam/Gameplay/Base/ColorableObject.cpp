/*
 * Reads and writes one material colour, with CustomMaterial choosing the material by index and
 * both accessors testing for the renderer before they call it.
 */
#include "Quillbeam/Gameplay/Base/ColorableObject.hpp"

#include <stdexcept>

namespace Quillbeam::Gameplay::Base {

// _renderer is dereferenced without a test, so callers must have checked it. With 2 materials,
// indexes 0 and 1 pass, while 2 and -1 throw.
Kiln::Material& ColorableObject::CustomMaterial() const {
    Kiln::Renderer& renderer = *_renderer;
    if (customMaterialIndex == 0) {
        return renderer.GetMaterial(); // a renderer always has a first material to give
    }
    auto& materials = renderer.Materials();
    if (customMaterialIndex < 0 || static_cast<std::size_t>(customMaterialIndex) >= materials.size()) {
        throw std::out_of_range("customMaterialIndex: " + std::to_string(customMaterialIndex));
    }
    return materials[static_cast<std::size_t>(customMaterialIndex)];
}

Kiln::Color ColorableObject::Color() const {
    if (!_renderer) {
        return Kiln::Colors::Black;
    }
    // The index matters to a read only when a property is named; with an empty name even a bad
    // index does not throw here.
    if (!customColorProperty.empty()) {
        const Kiln::Material& material = CustomMaterial();
        if (material.HasColor(customColorProperty)) {
            return material.GetColor(customColorProperty);
        }
    }
    return _renderer->GetMaterial().color;
}

void ColorableObject::SetColor(const Kiln::Color& color) {
    if (!_renderer) {
        return;
    }
    // Looked up whatever the property name, so a bad index throws on every write.
    Kiln::Material& material = CustomMaterial();
    if (!customColorProperty.empty() && material.HasColor(customColorProperty)) {
        material.SetColor(customColorProperty, color);
    } else {
        material.color = color;
    }
}

} // namespace Quillbeam::Gameplay::Base
