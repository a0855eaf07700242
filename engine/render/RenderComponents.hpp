// Registers the render model's component types under their content names.
#pragma once

#include "scene/ComponentRegistry.hpp"

namespace Kiln {

void RegisterRenderComponents(ComponentRegistry& registry);

} // namespace Kiln
