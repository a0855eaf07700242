/*
 * Collects a component's walkable triangles in world space and hands them to the world's
 * navigation system on enable, taking them back on disable. Without a system both hooks do
 * nothing; a NavigationSystem created later publishes the sources already enabled.
 */
#include "navigation/NavMeshSource.hpp"

#include "navigation/NavigationSystem.hpp"
#include "render/MeshFilter.hpp"

namespace Kiln {

WalkableTriangles NavMeshSource::Gather() const {
    WalkableTriangles triangles;
    if (navMesh) {
        triangles.Append(*navMesh, Transform().LocalToWorld());
    }
    std::vector<MeshFilter*> filters;
    for (const ObjectRef& object : sourceObjects) {
        if (object) {
            // The list is reused for each object, so it is emptied first to keep the previous
            // object's meshes from joining twice.
            filters.clear();
            object->GetComponentsInChildren(filters);
            for (const MeshFilter* filter : filters) {
                if (filter->SharedMesh()) {
                    triangles.AppendWalkable(*filter->SharedMesh(), filter->Transform().LocalToWorld(), area,
                                             maxSlope);
                }
            }
        }
    }
    return triangles;
}

void NavMeshSource::Publish(NavigationSystem& navigation) const {
    navigation.SetSource(*this, Gather(), "navigation source \"" + Object().Name() + "\"");
}

void NavMeshSource::OnEnable() {
    if (NavigationSystem* navigation = World().System<NavigationSystem>()) {
        Publish(*navigation);
    }
}

void NavMeshSource::OnDisable() {
    if (NavigationSystem* navigation = World().System<NavigationSystem>()) {
        navigation->RemoveSource(*this);
    }
}

} // namespace Kiln
