// The component at the root of every level template: where the player starts, in the local space of the
// template's root. The level editor marks the spawn point with a green sphere at the root's position
// plus the offset, added unrotated and unscaled (a marker, not the exact start).
#pragma once

#include "runtime/Behaviour.hpp"

namespace Varnholt::Gameplay {

class Level : public Kiln::Behaviour {
public:
    static constexpr float SpawnMarkerRadius = 0.5f;
    static constexpr Kiln::Color SpawnMarkerColor = Kiln::Colors::Green;

    Kiln::Vec3 playerSpawnPoint{0, 0, 0};

    // The spawn point in world space, for a level copy placed in the scene.
    Kiln::Vec3 WorldSpawnPoint() const { return Transform().TransformPoint(playerSpawnPoint); }
    // Where the editor draws the spawn marker.
    Kiln::Vec3 SpawnMarkerCenter() const { return Transform().Position() + playerSpawnPoint; }

    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("playerSpawnPoint", &Level::playerSpawnPoint));
    }
};

} // namespace Varnholt::Gameplay
