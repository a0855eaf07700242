#include "Quillbeam/Gameplay/SoftBody.hpp"

#include "core/Log.hpp"
#include "render/MeshFilter.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

namespace Quillbeam::Gameplay {

namespace {

float Clamp01(float value) {
    return value > 0 ? (value < 1 ? value : 1.0f) : 0.0f; // NaN gives 0
}

bool IsFinite(const Kiln::Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Replaces `value` with `fallback` when it is unusable, noting both in the lists for the warning.
void Fallback(float& value, bool usable, float fallback, std::string_view name, std::string& found,
              std::string& used) {
    if (usable) {
        return;
    }
    const std::string_view separator = found.empty() ? "" : ", ";
    found += fmt::format("{}{} {}", separator, name, value);
    used += fmt::format("{}{} {}", separator, name, fallback);
    value = fallback;
}

} // namespace

void SoftBody::ReplaceUnusableSettings() {
    std::string found;
    std::string used;
    Fallback(intensity, std::isfinite(intensity), DefaultIntensity, "intensity", found, used);
    Fallback(mass, std::isfinite(mass) && mass != 0, DefaultMass, "mass", found, used);
    Fallback(stiffness, std::isfinite(stiffness), DefaultStiffness, "stiffness", found, used);
    Fallback(damping, std::isfinite(damping), DefaultDamping, "damping", found, used);
    if (!found.empty()) {
        Kiln::Log::Warning(fmt::format("SoftBody: {} cannot be used; using {}", found, used),
                           Object().Name());
    }
}

void SoftBody::OnFirstFrame() {
    ReplaceUnusableSettings();
    auto* filter = GetComponent<Kiln::MeshFilter>();
    _renderer = GetComponent<Kiln::MeshRenderer>();
    if (!filter || !filter->mesh) {
        return;
    }
    _oriMesh = filter->mesh;
    _cloneMesh = std::make_shared<Kiln::Mesh>(*_oriMesh);
    filter->SetMesh(_cloneMesh);
    BuildRecords();
}

void SoftBody::BuildRecords() {
    const std::vector<Kiln::Vec3>& vertices = _cloneMesh->Vertices();
    const Kiln::Transform& transform = Transform();
    softBodyVertices.clear();
    softBodyVertices.reserve(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        softBodyVertices.emplace_back(static_cast<int>(i), vertices[i],
                                      transform.TransformPoint(vertices[i]));
    }
    _vertexArray.assign(vertices.begin(), vertices.end());
}

void SoftBody::RecoverDivergedPoint(SoftBodyVertex& record, const Kiln::Vec3& target) {
    record.Position = target;
    record.Velocity = Kiln::VecZero;
    record.Force = Kiln::VecZero;
    if (!_warnedDiverged) {
        _warnedDiverged = true;
        Kiln::Log::Warning(
            fmt::format("SoftBody: a spring point ran away (stiffness {}, mass {}, damping {}); "
                        "it is put back onto its vertex",
                        stiffness, mass, damping),
            Object().Name());
    }
}

void SoftBody::OnPhysicsStep() {
    if (!_cloneMesh || !_renderer) {
        return;
    }
    const std::vector<Kiln::Vec3>& original = _oriMesh->Vertices();
    std::copy(original.begin(), original.end(), _vertexArray.begin());

    // Read once, before this step writes any vertex: the same top and height for every record.
    const Kiln::Bounds bounds = _renderer->Bounds();
    const float top = bounds.Max().y;
    const float height = bounds.Size().y;
    const Kiln::Mat4& toWorld = Transform().LocalToWorld();
    const Kiln::Mat4 toLocal = glm::inverse(toWorld);

    for (SoftBodyVertex& record : softBodyVertices) {
        const Kiln::Vec3 v = _vertexArray[static_cast<std::size_t>(record.ID)];
        const Kiln::Vec3 target(toWorld * Kiln::Vec4(v, 1.0f));
        record.Shake(target, mass, stiffness, damping);
        if (!IsFinite(record.Position)) {
            RecoverDivergedPoint(record, target);
        }
        if (record.Position == target) {
            continue; // then p is v: the vertex stays exactly as it is, with no round trip through the
                      // matrices
        }
        const Kiln::Vec3 p(toLocal * Kiln::Vec4(record.Position, 1.0f));
        const float k =
            height > 0 ? Clamp01((1 - (top - target.y) / height) * intensity) : Clamp01(intensity);
        _vertexArray[static_cast<std::size_t>(record.ID)] = v + (p - v) * k;
    }
    _cloneMesh->SetVertices(std::span<const Kiln::Vec3>(_vertexArray));
}

} // namespace Quillbeam::Gameplay
