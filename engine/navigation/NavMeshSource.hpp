// Gives the scene's navigation mesh its walkable triangles, while enabled. Two ways, which may be
// combined:
//   navMesh        a navigation mesh file (see NavMeshFile), in this object's space;
//   sourceObjects  objects whose render meshes (their own and their children's mesh filters) are walked
//                  on, as placed when the source is enabled: every triangle that faces up and leans at
//                  most maxSlope degrees joins, in area `area`. For example the track.
// A source that gives no triangle at all, or bad ones, is a content error: it logs an error naming the
// object and contributes nothing.
#pragma once

#include "navigation/WalkableTriangles.hpp"
#include "scene/World.hpp"

#include <memory>
#include <vector>

namespace Kiln {

class NavigationSystem;

class NavMeshSource final : public Component {
public:
    std::shared_ptr<const WalkableTriangles> navMesh;
    std::vector<ObjectRef> sourceObjects;
    int area = 0;
    float maxSlope = 45;

    static auto Fields() {
        using S = NavMeshSource;
        return FieldList(Field("navMesh", &S::navMesh), Field("sourceObjects", &S::sourceObjects),
                         Field("area", &S::area), Field("maxSlope", &S::maxSlope));
    }

    // The triangles this source gives, in world space.
    WalkableTriangles Gather() const;
    // Hands them to the navigation system (ContentError on bad triangles).
    void Publish(NavigationSystem& navigation) const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Kiln
