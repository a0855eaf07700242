/*
 * Reads or replaces a renderer's first material, adding one when needed.
 */
#include "render/Renderer.hpp"

namespace Kiln {

Material& Renderer::GetMaterial() {
    if (_materials.empty()) {
        _materials.emplace_back();
    }
    return _materials.front();
}

void Renderer::SetMaterial(const Material& material) {
    // Assigns through the reference, so later materials stay.
    GetMaterial() = material;
}

} // namespace Kiln
