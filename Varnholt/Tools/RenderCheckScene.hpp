// A scene built in code with what a level shows: a track, a stack of teeth, a gate with its sign, a
// breakable of coloured parts, particles and a HUD. For looking at the renderer without content.
#pragma once

#include "scene/World.hpp"

namespace Varnholt::Tools {

void BuildRenderCheckScene(Kiln::World& world, int teeth);

} // namespace Varnholt::Tools
