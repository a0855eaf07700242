// Everything the game's content names that the engine does not know by itself: the component types of
// the game, the framework and the pool, the engine's animation and particle components (the engine
// registers its render, physics and UI components itself), and the asset kinds that records name by
// path (the camera states inside the configuration's dictionary). The framework's own registration
// functions are called from here too. This one function is the single list: a type that content names is
// added here, and every program that loads the game's content calls it once on its engine's registry
// and asset cache, before the first scene is loaded.
#pragma once

#include "assets/AssetCache.hpp"
#include "scene/ComponentRegistry.hpp"

namespace Varnholt {

void RegisterGameComponents(Kiln::ComponentRegistry& registry, Kiln::AssetCache& assets);

} // namespace Varnholt
