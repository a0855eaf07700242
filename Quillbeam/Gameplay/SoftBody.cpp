#include "Quillbeam/Gameplay/SoftBody.hpp"

#include "core/FloatBits.hpp"
#include "core/Log.hpp"
#include "render/MeshFilter.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>

namespace Quillbeam::Gameplay {

namespace {

using Kiln::BitsOf;
using Kiln::FloatOf;

// `pick ? a : b` on the bits: both values are always worked out (the compiler may not move a possibly
// trapping float operation into one branch and then refuse to run it unconditionally), so the loop over
// the lanes compiles to selections over several records at once.
float Choose(bool pick, float a, float b) {
    const std::uint32_t mask = 0u - static_cast<std::uint32_t>(pick);
    return FloatOf((BitsOf(a) & mask) | (BitsOf(b) & ~mask));
}

// Not infinite and not NaN, read from the exponent bits (so that it works on several lanes at once).
bool IsFiniteBits(float value) {
    constexpr std::uint32_t exponent = 0x7f800000u;
    return (BitsOf(value) & exponent) != exponent;
}

// NaN gives 0.
float Clamp01(float value) {
    const float low = Choose(value > 0, value, 0.0f);
    return Choose(low < 1, low, 1.0f);
}

// A point taken through an affine matrix, summed as Mat4 * Vec4(point, 1) sums it (so the results are the
// same to the last bit), without the unused fourth row.
struct AffineMap {
    explicit AffineMap(const Kiln::Mat4& m) : c0(m[0]), c1(m[1]), c2(m[2]), c3(m[3]) {}
    float X(float x, float y, float z) const { return (c0.x * x + c1.x * y) + (c2.x * z + c3.x); }
    float Y(float x, float y, float z) const { return (c0.y * x + c1.y * y) + (c2.y * z + c3.y); }
    float Z(float x, float y, float z) const { return (c0.z * x + c1.z * y) + (c2.z * z + c3.z); }
    Kiln::Vec3 c0, c1, c2, c3;
};

// What one step needs besides the lanes: the two maps, the height weighting and the spring settings.
struct StepSettings {
    AffineMap toWorld;
    AffineMap toLocal;
    float top, height, intensity;
    float m, s, d;
};

// A block of records as flat lanes, one float per record each: the shape in which the compiler works on
// several records per instruction. Blocks live on the stack, so nothing is allocated and nothing else can
// overlap them.
struct LaneBlock {
    static constexpr std::size_t Size = 64;

    float vx[Size], vy[Size], vz[Size]; // undeformed vertex
    float tx[Size], ty[Size], tz[Size]; // target
    float px[Size], py[Size], pz[Size]; // spring point
    float wx[Size], wy[Size], wz[Size]; // velocity
    float fx[Size], fy[Size], fz[Size]; // force
    float ox[Size], oy[Size], oz[Size]; // drawn vertex
    bool finite[Size];                  // the spring point is finite

    void Gather(std::span<const SoftBodyVertex> records, const std::vector<Kiln::Vec3>& vertices) {
        for (std::size_t i = 0; i < records.size(); ++i) {
            const SoftBodyVertex& r = records[i];
            const Kiln::Vec3& v = vertices[static_cast<std::size_t>(r.ID)];
            vx[i] = v.x, vy[i] = v.y, vz[i] = v.z;
            px[i] = r.Position.x, py[i] = r.Position.y, pz[i] = r.Position.z;
            wx[i] = r.Velocity.x, wy[i] = r.Velocity.y, wz[i] = r.Velocity.z;
        }
    }
    // The step for `count` records: the target, SoftBodyVertex::Shake operation for operation, and the
    // drawn vertex. Every value is worked out before it is chosen, so the choices compile to selections.
    void Shake(std::size_t count, const StepSettings settings) {
        const StepSettings k = settings; // a copy that no store into the lanes can change
        const bool flat = !(k.height > 0);
        const float flatWeight = Clamp01(k.intensity);
        for (std::size_t i = 0; i < count; ++i) {
            const float x = vx[i], y = vy[i], z = vz[i];
            const float tX = k.toWorld.X(x, y, z), tY = k.toWorld.Y(x, y, z), tZ = k.toWorld.Z(x, y, z);
            const float fX = (tX - px[i]) * k.s, fY = (tY - py[i]) * k.s, fZ = (tZ - pz[i]) * k.s;
            const float aX = fX / k.m, aY = fY / k.m, aZ = fZ / k.m;
            const float vX = (wx[i] + aX) * k.d, vY = (wy[i] + aY) * k.d, vZ = (wz[i] + aZ) * k.d;
            const float eX = (vX + fX) + aX, eY = (vY + fY) + aY, eZ = (vZ + fZ) + aZ;
            const bool snap = (eX * eX + eY * eY) + eZ * eZ < SoftBodyVertex::RestSquaredLength;
            const float nX = px[i] + vX, nY = py[i] + vY, nZ = pz[i] + vZ;
            const float pX = Choose(snap, tX, nX), pY = Choose(snap, tY, nY), pZ = Choose(snap, tZ, nZ);
            // On its target the point leaves its vertex exactly as it is, with no round trip through the
            // maps.
            const bool still = (pX == tX) & (pY == tY) & (pZ == tZ);
            const float qX = k.toLocal.X(pX, pY, pZ), qY = k.toLocal.Y(pX, pY, pZ),
                        qZ = k.toLocal.Z(pX, pY, pZ);
            const float byHeight = Clamp01((1 - (k.top - tY) / k.height) * k.intensity);
            const float weight = Choose(flat, flatWeight, byHeight);
            const float dX = x + (qX - x) * weight, dY = y + (qY - y) * weight, dZ = z + (qZ - z) * weight;
            ox[i] = Choose(still, x, dX), oy[i] = Choose(still, y, dY), oz[i] = Choose(still, z, dZ);
            tx[i] = tX, ty[i] = tY, tz[i] = tZ;
            px[i] = pX, py[i] = pY, pz[i] = pZ;
            wx[i] = vX, wy[i] = vY, wz[i] = vZ;
            fx[i] = fX, fy[i] = fY, fz[i] = fZ;
            finite[i] = static_cast<int>(IsFiniteBits(pX)) & static_cast<int>(IsFiniteBits(pY)) &
                        static_cast<int>(IsFiniteBits(pZ));
        }
    }
    // Back into the records and the drawn vertices; `recover(record, target)` puts back a point that ran
    // away, whose vertex is then drawn undeformed.
    template <class Recover>
    void Scatter(std::span<SoftBodyVertex> records, std::vector<Kiln::Vec3>& vertices,
                 Recover&& recover) const {
        for (std::size_t i = 0; i < records.size(); ++i) {
            SoftBodyVertex& r = records[i];
            r.Force = {fx[i], fy[i], fz[i]};
            r.Velocity = {wx[i], wy[i], wz[i]};
            r.Position = {px[i], py[i], pz[i]};
            Kiln::Vec3& vertex = vertices[static_cast<std::size_t>(r.ID)];
            if (finite[i]) {
                vertex = {ox[i], oy[i], oz[i]};
            } else {
                recover(r, Kiln::Vec3(tx[i], ty[i], tz[i]));
                vertex = {vx[i], vy[i], vz[i]};
            }
        }
    }
};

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
    const Kiln::Mat4& toWorld = Transform().LocalToWorld();
    const StepSettings settings{AffineMap(toWorld), AffineMap(glm::inverse(toWorld)),
                                bounds.Max().y,     bounds.Size().y,
                                intensity,          mass,
                                stiffness,          damping};
    const auto recover = [this](SoftBodyVertex& record, const Kiln::Vec3& target) {
        RecoverDivergedPoint(record, target);
    };
    const std::span<SoftBodyVertex> records(softBodyVertices);
    LaneBlock block;
    for (std::size_t start = 0; start < records.size(); start += LaneBlock::Size) {
        const std::span<SoftBodyVertex> part =
            records.subspan(start, std::min(LaneBlock::Size, records.size() - start));
        block.Gather(part, _vertexArray);
        block.Shake(part.size(), settings);
        block.Scatter(part, _vertexArray, recover);
    }
    _cloneMesh->SetVertices(std::span<const Kiln::Vec3>(_vertexArray));
}

} // namespace Quillbeam::Gameplay
