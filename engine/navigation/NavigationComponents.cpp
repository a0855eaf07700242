/*
 * Adds the agent and source component types to the registry the caller passes in.
 */
#include "navigation/NavigationComponents.hpp"

#include "navigation/NavMeshAgent.hpp"
#include "navigation/NavMeshSource.hpp"

namespace Kiln {

void RegisterNavigationComponents(ComponentRegistry& registry) {
    registry.Register<NavMeshAgent>();
    registry.Register<NavMeshSource>();
}

} // namespace Kiln
