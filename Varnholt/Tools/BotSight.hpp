// What a bot sees of the game at one moment, as a player sees the screen: the runner and its corridor,
// the count on its badge, the gates still ahead with their sign and value, and the result panel's
// button when a level has ended. Nothing hidden (a gift's count, the random draws, the game's state
// behind the scene) is in here.
#pragma once

#include "Varnholt/Definitions/MultiplierType.hpp"
#include "core/Types.hpp"

#include <optional>
#include <vector>

namespace Varnholt::Tools {

struct BotSight {
    struct Gate {
        Varnholt::Definitions::MultiplierType type = Varnholt::Definitions::MultiplierType::Sum;
        int value = 0;
        float minX = 0;
        float maxX = 0;
        float minZ = 0;
        float maxZ = 0;
    };

    bool hasRunner = false;
    bool steerable = false; // running or waiting for the first move, not taken over by an objective
    float runnerX = 0;
    float runnerHalfWidth = 0.5f;
    float runnerMinZ = 0;
    float runnerMaxZ = 0;
    float corridor = 0; // the runner stays within |x| <= corridor
    int teeth = 0;
    std::vector<Gate> gatesAhead;           // not yet passed, in no particular order
    std::optional<Kiln::Vec2> resultButton; // screen point of the shown result panel's button
};

} // namespace Varnholt::Tools
