// Transform records blended toward their targets. Each follower carries a record written in content
// (Scenes/TransformBlend.json): a world record shifted by a marker's world position, a local record
// under a turned parent shifted by the marker's local position, and one applied at once. Every frame
// the followers take one blending step; the sample prints where they are along the way.
#include "Quillbeam/Extensions/TransformExtensions.hpp"
#include "SampleEngine.hpp"
#include "core/Space.hpp"
#include "runtime/Behaviour.hpp"

#include <fmt/format.h>

#include <glm/geometric.hpp>

#include <string>
#include <vector>

namespace {

using Quillbeam::Extensions::TransformExtensions;
using Quillbeam::Models::TransformData;

// Applies its record once before the first frame (applyAtOnce), or one blending step every frame.
class RecordFollower : public Kiln::Behaviour {
public:
    static constexpr std::string_view TypeName = "RecordFollower";
    TransformData record;
    Kiln::ObjectRef offset;
    float lerpValue = 0.1f;
    bool applyAtOnce = false;

    const Kiln::Transform* Offset() const { return offset ? &offset->Transform() : nullptr; }

    void OnFirstFrame() override {
        if (applyAtOnce) {
            TransformExtensions::ApplyTransformData(Transform(), record, Offset());
        }
    }
    void OnFrame() override {
        if (!applyAtOnce) {
            TransformExtensions::ApplyTransformDataLerp(Transform(), record, lerpValue, Offset());
        }
    }

    static auto Fields() {
        using R = RecordFollower;
        return Kiln::FieldList(Kiln::Field("record", &R::record), Kiln::Field("offset", &R::offset),
                               Kiln::Field("lerpValue", &R::lerpValue),
                               Kiln::Field("applyAtOnce", &R::applyAtOnce));
    }
};

std::string Describe(const Kiln::Transform& t) {
    const Kiln::Vec3 p = t.Position();
    const Kiln::Vec3 e = t.EulerAngles();
    const Kiln::Vec3 s = t.LocalScale();
    return fmt::format("at ({:.3f}, {:.3f}, {:.3f}), turned ({:.1f}, {:.1f}, {:.1f}), scale {:.3f}", p.x, p.y,
                       p.z, e.x, e.y, e.z, s.x);
}

// How far the follower still is from where its record puts it, in position and angle.
std::pair<float, float> Remaining(const RecordFollower& follower) {
    const Kiln::Transform& t = follower.Transform();
    const TransformData& r = follower.record;
    Kiln::Vec3 destination = r.Position;
    if (const Kiln::Transform* offset = follower.Offset()) {
        destination += r.IsLocal ? offset->LocalPosition() : offset->Position();
    }
    const Kiln::Vec3 position = r.IsLocal ? t.LocalPosition() : t.Position();
    const Kiln::Quat rotation = r.IsLocal ? t.LocalRotation() : t.Rotation();
    return {glm::length(destination - position),
            Kiln::Space::AngleBetween(rotation, Kiln::Space::FromEuler(r.Rotation))};
}

int RunTransformBlend(const SampleOptions& options) {
    auto engine = MakeSampleEngine(options);
    engine->Registry().Register<RecordFollower>();
    engine->Scenes().LoadSceneNow("TransformBlend");
    Kiln::World& world = engine->World();
    const std::vector<std::string> names = {"Glider", "Local Glider", "Snapper"};
    std::vector<const RecordFollower*> followers;
    followers.reserve(names.size());
    for (const std::string& name : names) {
        followers.push_back(world.FindByName(name)->GetComponent<RecordFollower>());
    }

    fmt::print("transform-blend: records blended every frame (1/60 s)\n");
    const double checkpoints[] = {0.25, 1, 3};
    double done = 0;
    for (const double checkpoint : checkpoints) {
        engine->RunSeconds(checkpoint - done);
        done = checkpoint;
        fmt::print("  after {:.2f} s:\n", world.Time().time);
        for (std::size_t i = 0; i < names.size(); ++i) {
            const auto [distance, angle] = Remaining(*followers[i]);
            fmt::print("    {:<12} {}; {:.4f} units and {:.2f} degrees to go\n", names[i],
                       Describe(followers[i]->Transform()), distance, angle);
        }
    }
    bool arrived = true;
    for (const RecordFollower* follower : followers) {
        const auto [distance, angle] = Remaining(*follower);
        arrived = arrived && distance < 0.01f && angle < 0.5f;
    }
    fmt::print("  {}\n", arrived ? "as expected: every follower reached its record" : "NOT as expected");
    return arrived ? 0 : 1;
}

const SampleRegistration registration{
    "transform-blend", "transform records applied at once and blended toward", RunTransformBlend};

} // namespace
