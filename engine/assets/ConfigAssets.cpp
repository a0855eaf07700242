/*
 * Each Use advances the generation, so configuration instances reload at their next access.
 */
#include "assets/ConfigAssets.hpp"

namespace Kiln {

void ConfigAssets::Use(AssetCache* assets) {
    _current = assets;
    ++_generation;
}

} // namespace Kiln
