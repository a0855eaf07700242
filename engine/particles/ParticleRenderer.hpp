// Draws the particles of the particle system on its own object with the renderer's first material: a
// particle's colour multiplies the material's main colour. Tinting a splash means tinting this
// material, which is the renderer's own.
#pragma once

#include "render/Renderer.hpp"

namespace Kiln {

class ParticleRenderer : public Renderer {};

} // namespace Kiln
