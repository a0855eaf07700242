// The object a finished drawing becomes. A game derives its own result type from this one (it is
// abstract only in that it cannot be made itself) and may override the three hooks: OnCreate, Create()
// and Create(fromIdx, toIdx).
//
// Create() builds the body from templateData with MeshHelper: the mesh goes into the mesh filter, and a
// new mesh collider is added to the object (one more per call) and handed the same mesh, so the stroke
// collides as the triangles it is drawn with, its boxes and the bridges between them alike.
// Create(fromIdx, toIdx) rebuilds the mesh from part of the drawing and hands it to the filter and to the
// collider that an earlier Create() added; without one, the collision is left alone.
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

namespace Quillbeam::Gameplay::Draw {

class DrawResult : public Kiln::Behaviour {
public:
    std::shared_ptr<Data::DrawMeshTemplateData> templateData;

    void OnCreate() override;
    // Without templateData: an empty result (no mesh, no points), and nothing changes.
    virtual Helpers::PointsToMeshResult Create();
    virtual Helpers::PointsToMeshResult Create(std::int32_t fromIdx, std::int32_t toIdx);
    void SetResultMaterial(const Kiln::Material& material);

    static auto Fields() { return Kiln::FieldList(Kiln::Field("templateData", &DrawResult::templateData)); }

protected:
    DrawResult() = default;

    Kiln::Ref<Kiln::MeshFilter> meshFilter;
    Kiln::Ref<Kiln::MeshRenderer> meshRenderer;
    Kiln::Ref<Kiln::MeshCollider> meshCollider;

private:
    void TakeMesh(const Helpers::PointsToMeshResult& result);
};

} // namespace Quillbeam::Gameplay::Draw
