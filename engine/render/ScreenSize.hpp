// The size of the game screen in game pixels, as the world knows it: the Screen that the runtime
// registers with the world (world.SetSystem<Screen>) and a backend keeps up to date, or the headless
// portrait screen (1080 x 1920) when none is registered.
#pragma once

#include "core/Types.hpp"
#include "input/Screen.hpp"
#include "scene/World.hpp"

namespace Kiln {

Screen CurrentScreen(const World& world);
Vec2 ScreenSize(const World& world);

} // namespace Kiln
