// Registers the physics component types under their content names.
#pragma once

#include "scene/ComponentRegistry.hpp"

namespace Kiln {

void RegisterPhysicsComponents(ComponentRegistry& registry);

} // namespace Kiln
