/*
 * Keeps one mesh joined from the triangles of its sources and moves the registered agents over it.
 * A source change builds a new mesh and raises the mesh version; agents compare that number with
 * their own at the next update and search for their place again. In an update an agent is placed
 * if needed, moved along the surface by its velocity, then its transform is written from its mesh
 * location. Agents are held by plain pointer, and each stores its index in the list, so the two
 * must change together.
 */
#include "navigation/NavigationSystem.hpp"

#include "core/Log.hpp"
#include "navigation/NavMeshSource.hpp"

#include <algorithm>
#include <cmath>

namespace Kiln {

NavigationSystem::NavigationSystem(World& world) : _world(world) {
    _world.SetSystem<NavigationSystem>(this);
    // Whatever is already in the scene takes part as if it had just been enabled.
    std::vector<NavMeshSource*> sources;
    // Both lists gather components across all roots before anything is published or added.
    std::vector<NavMeshAgent*> agents;
    for (SceneObject* root : _world.Roots()) {
        root->GetComponentsInChildren(sources);
        root->GetComponentsInChildren(agents);
    }
    for (NavMeshSource* source : sources) {
        if (source->IsActiveAndEnabled()) {
            _world.Guard(*source, "OnEnable", [&] { source->Publish(*this); });
        }
    }
    for (NavMeshAgent* agent : agents) {
        if (agent->IsActiveAndEnabled()) {
            AddAgent(*agent);
        }
    }
}

NavigationSystem::~NavigationSystem() {
    for (NavMeshAgent* agent : _agents) {
        // AddAgent ignores an agent whose index is not negative, so a stale index would keep it
        // out of a later system.
        agent->_systemIndex = -1;
    }
    // Another system may have registered itself meanwhile; its entry must stay.
    if (_world.System<NavigationSystem>() == this) {
        _world.SetSystem<NavigationSystem>(nullptr);
    }
}

// --- the mesh ---------------------------------------------------------------------------------------

void NavigationSystem::SetSource(const Component& owner, const WalkableTriangles& triangles,
                                 const std::string& name) {
    const SlotId id = Detail::IdOf(owner);
    std::vector<Source> sources;
    for (const Source& source : _sources) {
        if (!(source.owner == id)) {
            sources.push_back(source);
        }
    }
    // With no other source this check is skipped, since Rebuild then builds these triangles alone
    // under the same name.
    if (!sources.empty()) {
        NavMesh::Build(triangles, name); // alone first, so that an error names the right source
    }
    sources.push_back({id, triangles, name});
    Rebuild(std::move(sources));
}

void NavigationSystem::RemoveSource(const Component& owner) {
    const SlotId id = Detail::IdOf(owner);
    std::vector<Source> sources;
    for (const Source& source : _sources) {
        if (!(source.owner == id)) {
            sources.push_back(source);
        }
    }
    if (sources.size() != _sources.size()) {
        Rebuild(std::move(sources));
    }
}

// The mesh is built before any member changes, so a ContentError leaves mesh, sources and version
// as they were. An empty list gives a default NavMesh.
void NavigationSystem::Rebuild(std::vector<Source> sources) {
    NavMesh mesh;
    if (!sources.empty()) {
        WalkableTriangles joined;
        for (const Source& source : sources) {
            joined.Append(source.triangles, Mat4(1.0f));
        }
        mesh = NavMesh::Build(joined, sources.size() == 1 ? sources.front().name : "navigation mesh");
    }
    _mesh = std::move(mesh);
    _sources = std::move(sources);
    ++_meshVersion;
}

// --- agents -----------------------------------------------------------------------------------------

void NavigationSystem::AddAgent(NavMeshAgent& agent) {
    if (agent._systemIndex >= 0) {
        return;
    }
    agent._systemIndex = static_cast<int>(_agents.size());
    agent._state = NavMeshAgent::State::Unplaced;
    _agents.push_back(&agent);
}

void NavigationSystem::RemoveAgent(NavMeshAgent& agent) {
    const int index = agent._systemIndex;
    if (index < 0 || index >= AgentCount() || _agents[static_cast<std::size_t>(index)] != &agent) {
        return;
    }
    // The last agent fills the gap, which keeps removal cheap but changes the order: removing
    // index 0 of three moves agent 2 to index 0. The removed agent's index is reset last, because
    // it may itself be the last one and has just been given its old index again.
    _agents[static_cast<std::size_t>(index)] = _agents.back();
    _agents[static_cast<std::size_t>(index)]->_systemIndex = index;
    _agents.pop_back();
    agent._systemIndex = -1;
}

// The transform is moved before the search, so on failure the agent remains at the requested
// position, off the mesh.
bool NavigationSystem::Warp(NavMeshAgent& agent, const Vec3& position) {
    agent.Transform().SetPosition(position);
    if (!Place(agent, position)) {
        return false;
    }
    Stand(agent);
    return true;
}

void NavigationSystem::Update(float deltaTime) {
    for (NavMeshAgent* agent : _agents) {
        UpdateAgent(*agent, deltaTime);
    }
}

void NavigationSystem::UpdateAgent(NavMeshAgent& agent, float deltaTime) {
    const Vec3 position = agent.Transform().Position();
    // An agent is untouched if the mesh is the same and nothing else has moved its transform since
    // it was last placed; only then can its stored triangle and state be reused.
    const bool untouched = agent._meshVersion == _meshVersion && position == agent._placedAt;
    if (untouched && agent._state == NavMeshAgent::State::OffMesh) {
        return; // stays put until it is moved or the mesh changes
    }
    if (!(untouched && agent._state == NavMeshAgent::State::OnMesh) && !Place(agent, position)) {
        return;
    }
    // Vertical velocity is ignored, as the surface decides the height. Velocity (2, 5, 1) over 0.5
    // seconds gives the ground step (1, 0.5), whose y holds world z.
    const Vec2 step{agent._velocity.x * deltaTime, agent._velocity.z * deltaTime};
    if ((step.x != 0 || step.y != 0) && std::isfinite(step.x) && std::isfinite(step.y)) {
        agent._location = _mesh.MoveAlongSurface(agent._location, step, agent.areaMask);
    }
    Stand(agent);
}

// Snaps the agent onto the nearest walkable point near `position` (its transform, less the base offset).
bool NavigationSystem::Place(NavMeshAgent& agent, const Vec3& position) {
    // Recorded even when the search fails, so an agent off the mesh does not search again every
    // frame.
    agent._meshVersion = _meshVersion;
    const NavMeshHit hit =
        _mesh.FindNearestPoint(position - VecUp * agent.baseOffset, agent.snapDistance, agent.areaMask);
    if (!hit.found) {
        agent._state = NavMeshAgent::State::OffMesh;
        agent._location = {-1, position};
        agent._placedAt = position;
        // One warning per stay off the mesh; a successful placement rearms it.
        if (!agent._warned) {
            agent._warned = true;
            const std::string& name = agent.Object().Name();
            Log::Warning(
                fmt::format("{}: no walkable navigation mesh within {} units, the agent stays where it is",
                            name, agent.snapDistance),
                name);
        }
        return false;
    }
    agent._state = NavMeshAgent::State::OnMesh;
    agent._warned = false;
    agent._location = {hit.triangle, hit.point};
    return true;
}

// Adds back the base offset that Place took off: with an offset of 1, an agent at height 3
// searches around height 2 and stands 1 above the point found.
void NavigationSystem::Stand(NavMeshAgent& agent) {
    Kiln::Transform& transform = agent.Transform();
    const Vec3 target = agent._location.point + VecUp * agent.baseOffset;
    if (transform.Position() != target) {
        transform.SetPosition(target);
    }
    // The position is read back, not copied from the target, so that rounding inside the transform
    // does not look like an outside move at the next update.
    agent._placedAt = transform.Position();
}

} // namespace Kiln
