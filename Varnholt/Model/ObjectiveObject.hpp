// A plain record pairing a scene object with a target and the index of the part it is after. The
// objectives keep their own lists of teeth and do not use it; it remains for tools and content that
// describe such pairings.
#pragma once

#include "scene/World.hpp"

namespace Varnholt::Model {

struct ObjectiveObject {
    Kiln::ObjectRef gameObject;
    Kiln::ObjectRef target;
    int currentPartId = 0;
    bool isReady = false;

    ObjectiveObject(Kiln::ObjectRef gameObjectValue, Kiln::ObjectRef targetValue, int currentPartIdValue)
        : gameObject(gameObjectValue), target(targetValue), currentPartId(currentPartIdValue) {}
};

} // namespace Varnholt::Model
