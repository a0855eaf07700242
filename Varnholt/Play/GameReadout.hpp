// What a host's debug interface reads of the running game, as numbers: the level, the attempt, the
// runner's x and its teeth (0 while there is no game), and where a shown button is. The page's debug
// interface shows these and the browser test reads them.
#pragma once

#include "core/Types.hpp"
#include "scene/World.hpp"

#include <optional>
#include <string_view>

namespace Varnholt::Play::GameReadout {

int Level();
int Attempt();
float PlayerX();
int Teeth();
// The centre, in game pixels, of the shown, interactable button that runs `action`
// ("OnNextButtonClick"); none when no such button shows.
std::optional<Kiln::Vec2> ButtonCenter(Kiln::World& world, std::string_view action);

} // namespace Varnholt::Play::GameReadout
