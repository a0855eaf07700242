/*
 * Turns the drawing in templateData into a displayed mesh and matching box colliders on a child
 * object. Both Create overloads follow one path, from MeshHelper through TakeMesh to
 * FitCollisionBoxes, and return the helper's result. OnCreate has to run first: without the cached
 * mesh filter, TakeMesh drops the mesh silently.
 */
#include "Quillbeam/Gameplay/Draw/DrawResult.hpp"

#include "Quillbeam/Helpers/MeshHelper.hpp"
#include "physics/BoxCollider.hpp"

namespace Quillbeam::Gameplay::Draw {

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
    TakeMesh(result);
    meshCollider = &Object().AddComponent<Kiln::MeshCollider>();
    meshCollider->SetEnabled(false);
    FitCollisionBoxes(result.Points);
    return result;
}

Helpers::PointsToMeshResult DrawResult::Create(std::int32_t fromIdx, std::int32_t toIdx) {
    if (!templateData) {
        return {};
    }
    Helpers::PointsToMeshResult result =
        Helpers::MeshHelper::PointsToMesh(templateData->points, fromIdx, toIdx, templateData->options);
    TakeMesh(result);
    if (meshCollider) {
        FitCollisionBoxes(result.Points);
    }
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
}

void DrawResult::FitCollisionBoxes(const std::vector<Kiln::Vec3>& points) {
    // The holder is made on first use and kept for later calls. The tag is copied only at that
    // moment, so retagging the result afterwards does not reach the holder.
    if (!_collisionBoxes) {
        Kiln::SceneObject& holder = World().CreateObject(std::string(CollisionObjectName), &Transform());
        holder.SetTag(Object().Tag());
        _collisionBoxes = &holder;
    }
    Kiln::SceneObject& holder = *_collisionBoxes;
    std::vector<Kiln::BoxCollider*> boxes = holder.GetComponents<Kiln::BoxCollider>();
    // Boxes are added but never removed: going from 5 points to 3 adds none, refits boxes 0 to 2
    // and disables 3 and 4, which a later call with 5 points enables again.
    while (boxes.size() < points.size()) {
        boxes.push_back(&holder.AddComponent<Kiln::BoxCollider>());
    }
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        Kiln::BoxCollider& box = *boxes[i];
        if (i < points.size()) {
            // The mesh's box around a point spans z from -0.5 to +0.5 whatever the point's own z.
            box.center = {points[i].x, points[i].y, 0};
            box.size = Kiln::VecOne;
            box.isTrigger = false;
        }
        box.SetEnabled(i < points.size());
    }
}

} // namespace Quillbeam::Gameplay::Draw
