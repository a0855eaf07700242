// Registers the navigation component types under their content names.
#pragma once

#include "scene/ComponentRegistry.hpp"

namespace Kiln {

void RegisterNavigationComponents(ComponentRegistry& registry);

} // namespace Kiln
