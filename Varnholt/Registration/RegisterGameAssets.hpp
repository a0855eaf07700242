// The asset kinds the game's content names by path inside other records (the camera states inside the
// configuration's dictionary). The asset cache loads a record by type alone only once its kind is known,
// so every program that loads the game's content calls this once, with RegisterGameComponents.
#pragma once

#include "assets/AssetCache.hpp"

namespace Varnholt {

void RegisterGameAssets(Kiln::AssetCache& assets);

} // namespace Varnholt
