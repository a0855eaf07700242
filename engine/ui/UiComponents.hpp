// Registers the UI model's component types under their content names.
#pragma once

#include "scene/ComponentRegistry.hpp"

namespace Kiln {

void RegisterUiComponents(ComponentRegistry& registry);

} // namespace Kiln
