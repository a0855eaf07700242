// The world's navigation: the one navigation mesh of the scene and the agents that walk on it.
//
// The mesh is built from every enabled NavMeshSource, joined into one mesh (rebuilt when a source comes
// or goes; agents then find their place again). Queries go to it through FindNearestPoint.
//
// Update(deltaTime) is the agents' frame step. The frame loop calls it once per frame after the physics
// steps and the first-frame steps, just before the per-frame updates, so that every OnFrame sees the
// agents where they stand this frame and what a controller writes in OnAfterFrame (or in a physics
// step) takes effect at the next frame's step. It allocates nothing.
//
// The system registers itself with its world (World::System<NavigationSystem>()) for its lifetime.
#pragma once

#include "navigation/NavMesh.hpp"
#include "navigation/NavMeshAgent.hpp"
#include "scene/World.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace Kiln {

class NavigationSystem {
public:
    explicit NavigationSystem(World& world);
    ~NavigationSystem();
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    const NavMesh& Mesh() const { return _mesh; }
    std::uint64_t MeshVersion() const { return _meshVersion; }

    // Sets the walkable triangles (in world space) that `owner` contributes, replacing any it gave
    // before, and rebuilds the mesh. Bad triangles throw ContentError naming `name`, and the mesh stays as
    // it was.
    void SetSource(const Component& owner, const WalkableTriangles& triangles, const std::string& name);
    void RemoveSource(const Component& owner);

    NavMeshHit FindNearestPoint(const Vec3& centre, float maxDistance, int areaMask) const {
        return _mesh.FindNearestPoint(centre, maxDistance, areaMask);
    }

    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    int AgentCount() const { return static_cast<int>(_agents.size()); }
    bool Warp(NavMeshAgent& agent, const Vec3& position);

    // Moves every agent by its velocity for `deltaTime` seconds (see above).
    void Update(float deltaTime);

private:
    struct Source {
        SlotId owner;
        WalkableTriangles triangles;
        std::string name;
    };

    void Rebuild(std::vector<Source> sources);
    void UpdateAgent(NavMeshAgent& agent, float deltaTime);
    bool Place(NavMeshAgent& agent, const Vec3& position);
    static void Stand(NavMeshAgent& agent);

    World& _world;
    std::vector<Source> _sources;
    NavMesh _mesh;
    std::uint64_t _meshVersion = 1;
    std::vector<NavMeshAgent*> _agents; // enabled agents; each knows its index here
};

} // namespace Kiln
