// A character that walks on the navigation mesh. Whoever steers it writes its velocity; once per frame,
// before the per-frame updates, the NavigationSystem moves it by that velocity over the ground (the
// vertical part is ignored: the height follows the surface), keeps it on the walkable triangles of its
// areas, slides it along the mesh's boundary and stands its transform at the surface point plus
// `baseOffset` up. The velocity is left as written; it is the wish, not the outcome.
//
// Placement: an agent finds its place on the mesh when it starts, when the mesh changes and whenever its
// transform was moved by anything but the system (code that writes the position warps the agent there):
// it snaps to the nearest walkable point within `snapDistance` of where it stands (less its base
// offset). With no such point it stays where it is, off the mesh, and says so with one warning until
// it is placed again.
#pragma once

#include "core/Types.hpp"
#include "navigation/NavAreas.hpp"
#include "navigation/NavMeshLocation.hpp"
#include "scene/World.hpp"

#include <cstdint>

namespace Kiln {

class NavMeshAgent final : public Component {
public:
    float speed = 3;      // world units per second; for the controllers that drive the agent
    float baseOffset = 0; // height of the transform above the surface
    int areaMask = NavAreas::All;
    float snapDistance = 5; // how far from the mesh a placement may be and still land on it

    static auto Fields() {
        using A = NavMeshAgent;
        return FieldList(Field("speed", &A::speed), Field("baseOffset", &A::baseOffset),
                         Field("areaMask", &A::areaMask), Field("snapDistance", &A::snapDistance));
    }

    const Vec3& Velocity() const { return _velocity; }
    void SetVelocity(const Vec3& velocity) { _velocity = velocity; }

    bool IsOnNavMesh() const { return _state == State::OnMesh; }
    // The agent's point on the surface and its triangle (triangle -1 while off the mesh).
    const NavMeshLocation& Location() const { return _location; }

    // Puts the agent at the nearest walkable point within snapDistance of `position` at once; false
    // (and the agent off the mesh, standing at `position`) when there is none.
    bool Warp(const Vec3& position);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavigationSystem;
    enum class State { Unplaced, OnMesh, OffMesh };

    Vec3 _velocity{0, 0, 0};
    NavMeshLocation _location;
    Vec3 _placedAt{0, 0, 0}; // the transform position the system last left the agent at
    State _state = State::Unplaced;
    bool _warned = false;
    std::uint64_t _meshVersion = 0;
    int _systemIndex = -1;
};

} // namespace Kiln
