/*
 * Registers the agent with its world's NavigationSystem while it is enabled and forwards warps
 * there.
 */
#include "navigation/NavMeshAgent.hpp"

#include "core/Log.hpp"
#include "navigation/NavigationSystem.hpp"

namespace Kiln {

bool NavMeshAgent::Warp(const Vec3& position) {
    if (NavigationSystem* navigation = World().System<NavigationSystem>()) {
        return navigation->Warp(*this, position);
    }
    // Without a system the transform still moves, but the agent's placement state is left alone.
    Transform().SetPosition(position);
    return false;
}

void NavMeshAgent::OnEnable() {
    // Set before AddAgent, so a re-enabled agent does not claim its earlier placement.
    _state = State::Unplaced;
    if (NavigationSystem* navigation = World().System<NavigationSystem>()) {
        navigation->AddAgent(*this);
    } else {
        Log::Warning(Object().Name() + ": no navigation system in this world, the agent will not move",
                     Object().Name());
    }
}

void NavMeshAgent::OnDisable() {
    if (NavigationSystem* navigation = World().System<NavigationSystem>()) {
        navigation->RemoveAgent(*this);
    }
}

} // namespace Kiln
