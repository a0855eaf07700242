// A label in the scene as the label layer sees it: the run of world quads one sprite or world text
// drew (a text on a sprite's object joins that sprite's label, as a count on its badge), where it
// lands on the screen, how far it is, and how much of it is drawn.
#pragma once

#include "core/Types.hpp"
#include "ui/Rect.hpp"

#include <cstddef>

namespace Kiln {

class SceneObject;

struct WorldLabel {
    const SceneObject* object = nullptr; // the object whose sprite or text began the label
    Vec3 anchor{0, 0, 0};                // its position in the world
    std::size_t firstQuad = 0;           // its quads in DrawList::worldQuads: [firstQuad, endQuad)
    std::size_t endQuad = 0;
    // Set by the label layer: the quads' screen bounds in game pixels as drawn, the depth along the
    // view, how far it moved up to give way (game pixels) and the share of it drawn (0 hidden, 1
    // whole), both already applied to its quads. A label partly behind the camera is not on the
    // screen, and neither yields nor makes others yield.
    Rect screen{};
    float depth = 0;
    bool onScreen = false;
    float lift = 0;
    float opacity = 1;
};

// A drawn UI element (an image or a text) and its rectangle in game pixels, in draw order.
struct UiRect {
    const SceneObject* object = nullptr;
    Rect screen{};
};

} // namespace Kiln
