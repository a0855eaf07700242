// Looks at the running game for a bot and fills a BotSight. The gates of the level copy are found once
// per level (the copy is replaced when the scene reloads) and held as references, so a look between two
// decisions costs a walk over a few gates and allocates nothing once the lists have their size.
#pragma once

#include "Varnholt/Tools/BotSight.hpp"

#include "Varnholt/Gameplay/Level.hpp"
#include "Varnholt/Gameplay/Multiplier.hpp"
#include "scene/World.hpp"

#include <vector>

namespace Varnholt::Tools {

class BotEyes {
public:
    const BotSight& Look(Kiln::World& world);

private:
    void LookAtRunner();
    void LookAtGates(Kiln::World& world);
    void LookForResultButton();
    void FindLevel(Kiln::World& world);

    BotSight _sight;
    Kiln::Ref<Varnholt::Gameplay::Level> _level;
    std::vector<Kiln::Ref<Varnholt::Gameplay::Multiplier>> _gates;
    std::vector<Varnholt::Gameplay::Multiplier*> _found;
};

} // namespace Varnholt::Tools
