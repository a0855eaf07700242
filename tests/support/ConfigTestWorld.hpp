// A world that is nothing but a configuration source, current on this thread while it lives: for tests of
// configuration assets that need no running engine.
#pragma once

#include "assets/AssetCache.hpp"
#include "assets/ConfigAssets.hpp"
#include "scene/CurrentWorld.hpp"
#include "scene/World.hpp"

namespace TestSupport {

struct ConfigTestWorld {
    explicit ConfigTestWorld(Kiln::AssetCache& assets) {
        world.SetSystem<Kiln::ConfigAssets>(&configs);
        configs.Use(&assets);
    }
    ConfigTestWorld(const ConfigTestWorld&) = delete;
    ConfigTestWorld& operator=(const ConfigTestWorld&) = delete;

    Kiln::World world{7};
    Kiln::ConfigAssets configs;
    Kiln::CurrentWorld::Scope current{world};
};

} // namespace TestSupport
