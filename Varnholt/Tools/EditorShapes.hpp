// What a level editor shows over a scene, gathered for --debug-draw as debug lines each frame:
// - a level's spawn point: a wire sphere where the level component marks it (its marker's centre,
//   radius and colour);
// - the framework's spawners (where their copies appear) and pickup sources (every point of their grid,
//   in world space, once the grid's width, depth and spacing are all above 0): yellow wire cubes a
//   quarter unit wide. Both are templates over the kind they make, so each concrete kind that a scene
//   may hold is named once with Watch...<T>() (the game itself has none);
// - trigger volumes (active colliders with isTrigger): wire boxes around their world bounds;
// - the navigation mesh's triangles, when the world has a navigation system with a mesh.
// Only what is active in the hierarchy is shown. Gathering allocates nothing once the lines have grown
// to the scene's size.
#pragma once

#include "Quillbeam/Gameplay/World/PickupSource.hpp"
#include "Quillbeam/Gameplay/World/Spawner.hpp"
#include "render/DebugLines.hpp"
#include "scene/World.hpp"

#include <vector>

namespace Varnholt::Tools {

class EditorShapes {
public:
    static constexpr Kiln::Color TriggerColor{1, 0.55f, 0.05f, 1};
    static constexpr Kiln::Color NavMeshColor{0.25f, 0.35f, 1, 1};
    // Spawners and pickup grid points alike.
    static constexpr Kiln::Color AidColor{1, 0.9f, 0.1f, 1};
    static constexpr float AidCubeSize = 0.25f;
    static constexpr float LineWidth = 4; // game pixels

    template <class T>
    void WatchSpawners() {
        _probes.push_back([](const Kiln::Component& component, Kiln::DebugLines& lines) {
            if (dynamic_cast<const Quillbeam::Gameplay::World::Spawner<T>*>(&component)) {
                lines.WireCube(component.Transform().Position(), AidCubeSize, AidColor);
            }
        });
    }

    template <class T>
    void WatchPickupSources() {
        _probes.push_back([](const Kiln::Component& component, Kiln::DebugLines& lines) {
            if (const auto* source =
                    dynamic_cast<const Quillbeam::Gameplay::World::PickupSource<T>*>(&component)) {
                // The slots are the grid's points (x, 0, z), laid out at creation.
                if (source->maxDistanceX > 0 && source->maxDistanceZ > 0 && source->distanceBetween > 0) {
                    for (const auto& slot : source->Slots()) {
                        lines.WireCube(slot.position, AidCubeSize, AidColor);
                    }
                }
            }
        });
    }

    // Clears `lines` and fills it with the shapes of `world`.
    void Gather(const Kiln::World& world, Kiln::DebugLines& lines) const;

private:
    using Probe = void (*)(const Kiln::Component&, Kiln::DebugLines&);

    void Visit(const Kiln::SceneObject& object, Kiln::DebugLines& lines) const;
    void VisitComponent(const Kiln::Component& component, Kiln::DebugLines& lines) const;
    static void AddNavMesh(const Kiln::World& world, Kiln::DebugLines& lines);

    std::vector<Probe> _probes;
};

} // namespace Varnholt::Tools
