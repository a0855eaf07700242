/*
 * Builds a mesh from the stored drawing and hands it to the components that draw it and collide
 * with it. Both Create overloads finish in TakeMesh, which skips a filter or collider that is not
 * set.
 */
#include "Quillbeam/Gameplay/Draw/DrawResult.hpp"

#include "Quillbeam/Helpers/MeshHelper.hpp"

namespace Quillbeam::Gameplay::Draw {

// An override that does not call this leaves both references null, so the mesh and material are
// silently not applied.
void DrawResult::OnCreate() {
    meshFilter = GetComponent<Kiln::MeshFilter>();
    meshRenderer = GetComponent<Kiln::MeshRenderer>();
}

Helpers::PointsToMeshResult DrawResult::Create() {
    if (!templateData) {
        return {};
    }
    Helpers::PointsToMeshResult result =
        Helpers::MeshHelper::PointsToMesh(templateData->points, templateData->options);
    // Added before TakeMesh so that it receives the mesh; later range rebuilds then update this
    // newest collider.
    meshCollider = &Object().AddComponent<Kiln::MeshCollider>();
    TakeMesh(result);
    return result;
}

Helpers::PointsToMeshResult DrawResult::Create(std::int32_t fromIdx, std::int32_t toIdx) {
    if (!templateData) {
        return {};
    }
    Helpers::PointsToMeshResult result =
        Helpers::MeshHelper::PointsToMesh(templateData->points, fromIdx, toIdx, templateData->options);
    TakeMesh(result);
    return result;
}

void DrawResult::SetResultMaterial(const Kiln::Material& material) {
    if (meshRenderer) {
        meshRenderer->SetMaterial(material);
    }
}

void DrawResult::TakeMesh(const Helpers::PointsToMeshResult& result) {
    if (meshFilter) {
        meshFilter->SetMesh(result.Mesh);
    }
    if (meshCollider) {
        meshCollider->SetSharedMesh(result.Mesh);
    }
}

} // namespace Quillbeam::Gameplay::Draw
