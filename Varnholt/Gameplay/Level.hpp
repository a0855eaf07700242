// The component at the root of every level template: where the player starts, in the local space of the
// template's root.
#pragma once

#include "runtime/Behaviour.hpp"

namespace Varnholt::Gameplay {

class Level : public Kiln::Behaviour {
public:
    Kiln::Vec3 playerSpawnPoint{0, 0, 0};

    // The spawn point in world space, for a level copy placed in the scene.
    Kiln::Vec3 WorldSpawnPoint() const { return Transform().TransformPoint(playerSpawnPoint); }

    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("playerSpawnPoint", &Level::playerSpawnPoint));
    }
};

} // namespace Varnholt::Gameplay
