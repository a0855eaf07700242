// Jelly: the rendered mesh of its object wobbles as the object moves or turns. Every vertex has a spring
// point (SoftBodyVertex) in world space that chases where the vertex would be on the rigid object; at
// every physics step the mesh is drawn with each vertex pulled toward its lagging point, the more
// strongly the higher the vertex sits in the renderer's world bounds: the base stays put and the top
// sways.
//
// Before its first frame the component copies the mesh filter's mesh once and gives the filter the copy;
// every step starts again from the undeformed positions of the original, so the deformation never
// accumulates in the mesh: only the spring points carry motion from step to step. The step rewrites the
// copy's positions and nothing else (normals, tangents and bounds stay those of the original), and it
// allocates nothing: the working array is sized once.
//
// Settings that would break the springs are replaced before the first frame, with one warning: a mass of
// 0, or any setting that is not a finite number, takes its default (mass 1, stiffness 1, damping 0.75,
// intensity 1). A spring point that still runs away to a non-finite position (a spring too stiff for its
// damping) is put back onto its target at rest, with one warning per soft body. A flat mesh (bounds of
// zero height) weighs every vertex by intensity alone, clamped to [0, 1].
#pragma once

#include "Quillbeam/Gameplay/SoftBodyVertex.hpp"
#include "render/Mesh.hpp"
#include "render/MeshRenderer.hpp"
#include "runtime/Behaviour.hpp"

#include <memory>
#include <vector>

namespace Quillbeam::Gameplay {

class SoftBody : public Kiln::Behaviour {
public:
    static constexpr std::string_view TypeName = "SoftBody";
    static constexpr float DefaultIntensity = 1;
    static constexpr float DefaultMass = 1;
    static constexpr float DefaultStiffness = 1;
    static constexpr float DefaultDamping = 0.75f;

    float intensity = DefaultIntensity;
    float mass = DefaultMass;
    float stiffness = DefaultStiffness;
    float damping = DefaultDamping;
    // One record per vertex of the mesh, built before the first frame; not a content setting.
    std::vector<SoftBodyVertex> softBodyVertices;

    // The mesh as it was at start, and the copy that is drawn and rewritten every step.
    const std::shared_ptr<const Kiln::Mesh>& OriginalMesh() const { return _oriMesh; }
    const std::shared_ptr<Kiln::Mesh>& CloneMesh() const { return _cloneMesh; }

    void OnFirstFrame() override;
    void OnPhysicsStep() override;

    static auto Fields() {
        return Kiln::FieldList(
            Kiln::Field("intensity", &SoftBody::intensity), Kiln::Field("mass", &SoftBody::mass),
            Kiln::Field("stiffness", &SoftBody::stiffness), Kiln::Field("damping", &SoftBody::damping));
    }

private:
    void ReplaceUnusableSettings();
    void BuildRecords();
    // Puts a spring point that ran away back onto its target, warning the first time.
    void RecoverDivergedPoint(SoftBodyVertex& record, const Kiln::Vec3& target);

    std::shared_ptr<const Kiln::Mesh> _oriMesh;
    std::shared_ptr<Kiln::Mesh> _cloneMesh;
    Kiln::Ref<Kiln::MeshRenderer> _renderer;
    std::vector<Kiln::Vec3> _vertexArray;
    bool _warnedDiverged = false;
};

} // namespace Quillbeam::Gameplay
