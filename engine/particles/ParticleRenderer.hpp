// Draws the particles of the particle system on its own object with the renderer's first material: a
// particle's colour multiplies the material's main colour. Tinting a splash means tinting this
// material, which is the renderer's own.
//
// `drawOverUi` draws the particles after the screen's UI instead of with the scene, with no depth test:
// a celebration that plays over a result panel's dimming rather than under it.
#pragma once

#include "render/Renderer.hpp"

#include <tuple>

namespace Kiln {

class ParticleRenderer : public Renderer {
public:
    bool drawOverUi = false;

    static auto Fields() {
        return std::tuple_cat(Renderer::Fields(),
                              FieldList(Field("drawOverUi", &ParticleRenderer::drawOverUi)));
    }
};

} // namespace Kiln
