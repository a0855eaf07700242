/*
 * Reads the world's registered screen, falling back to a default one.
 */
#include "render/ScreenSize.hpp"

namespace Kiln {

Screen CurrentScreen(const World& world) {
    const Screen* screen = world.System<Screen>();
    // Returns a copy, so later resizes do not show in it.
    return screen ? *screen : Screen{};
}

Vec2 ScreenSize(const World& world) {
    return CurrentScreen(world).Size();
}

} // namespace Kiln
