// The object a finished drawing becomes. A game derives its own result type from this one (it is
// abstract only in that it cannot be made itself) and may override the three hooks: OnCreate, Create()
// and Create(fromIdx, toIdx).
//
// Create() builds the body from templateData with MeshHelper: the mesh goes into the mesh filter, and a
// new mesh collider is added to the object (one more per call). The engine's mesh collider tests only
// the box around its mesh, which for a bent stroke is mostly air, so the collision itself is the
// compound of the stroke's boxes: one unit box collider per box of the mesh, on the child object
// "Collision Boxes" (tagged like the result). The mesh collider is kept, switched off, for its mesh and
// bounds. Create(fromIdx, toIdx) rebuilds the mesh from part of the drawing and fits the boxes to it; it
// works on the collider that an earlier Create() added and leaves the collision alone without one.
#pragma once

#include "Quillbeam/Data/DrawMeshTemplateData.hpp"
#include "Quillbeam/Helpers/PointsToMeshResult.hpp"
#include "physics/MeshCollider.hpp"
#include "render/Material.hpp"
#include "render/MeshFilter.hpp"
#include "render/MeshRenderer.hpp"
#include "runtime/Behaviour.hpp"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Quillbeam::Gameplay::Draw {

class DrawResult : public Kiln::Behaviour {
public:
    static constexpr std::string_view CollisionObjectName = "Collision Boxes";

    std::shared_ptr<Data::DrawMeshTemplateData> templateData;

    void OnCreate() override;
    // Without templateData: an empty result (no mesh, no points), and nothing changes.
    virtual Helpers::PointsToMeshResult Create();
    virtual Helpers::PointsToMeshResult Create(std::int32_t fromIdx, std::int32_t toIdx);
    void SetResultMaterial(const Kiln::Material& material);

    // The child that holds the collision boxes, or null before the first Create().
    Kiln::SceneObject* CollisionBoxes() const { return _collisionBoxes.Get(); }

    static auto Fields() { return Kiln::FieldList(Kiln::Field("templateData", &DrawResult::templateData)); }

protected:
    DrawResult() = default;

    Kiln::Ref<Kiln::MeshFilter> meshFilter;
    Kiln::Ref<Kiln::MeshRenderer> meshRenderer;
    Kiln::Ref<Kiln::MeshCollider> meshCollider;

private:
    void TakeMesh(const Helpers::PointsToMeshResult& result);
    // One enabled unit box collider per point (in this object's space); spare ones are switched off.
    void FitCollisionBoxes(const std::vector<Kiln::Vec3>& points);

    Kiln::ObjectRef _collisionBoxes;
};

} // namespace Quillbeam::Gameplay::Draw
