// The content names of every component type the game's content may use: the game's own, the framework's
// and the pool's, plus the engine's animation and particle components (the engine registers its render,
// physics and UI components itself). This one function is the single list: a new component type that
// content names is added here, and every program that loads the game's content calls it once on the
// engine's registry before the first scene is loaded.
#pragma once

#include "scene/ComponentType.hpp"

namespace Varnholt {

void RegisterGameComponents(Kiln::ComponentRegistry& registry);

} // namespace Varnholt
