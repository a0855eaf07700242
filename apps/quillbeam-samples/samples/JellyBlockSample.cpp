// A jelly block: a soft body on a finely divided box that a script drags from waypoint to waypoint. The
// base stays on the block while the top sways behind and swings past, then settles exactly once the
// block rests. The sample reports the widest sway of the top and of the base, measured in the block's
// own space every frame, and whether the drawn mesh is back to the undeformed one at the end.
#include "Quillbeam/Gameplay/SoftBody.hpp"
#include "SampleEngine.hpp"
#include "SampleMotion.hpp"

#include <fmt/format.h>

#include <glm/geometric.hpp>

#include <vector>

namespace {

using Quillbeam::Gameplay::SoftBody;

// Moves to each point in turn at `speed`, holding holdSeconds at each, then rests.
class Waypoints : public Kiln::Behaviour {
public:
    static constexpr std::string_view TypeName = "Waypoints";
    std::vector<Kiln::Vec3> points;
    float speed = 1;
    float holdSeconds = 0;

    bool Resting() const { return _next >= points.size(); }
    double RestingSince() const { return _restingSince; }

    void OnFrame() override {
        if (Resting()) {
            return;
        }
        if (_holdLeft > 0) {
            _holdLeft -= DeltaTime();
            return;
        }
        const Kiln::Vec3 at = StepToward(Transform().Position(), points[_next], speed * DeltaTime());
        Transform().SetPosition(at);
        if (at == points[_next]) {
            ++_next;
            _holdLeft = holdSeconds;
            _restingSince = Now();
        }
    }

    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("points", &Waypoints::points),
                               Kiln::Field("speed", &Waypoints::speed),
                               Kiln::Field("holdSeconds", &Waypoints::holdSeconds));
    }

private:
    std::size_t _next = 0;
    float _holdLeft = 0;
    double _restingSince = 0;
};

struct Sway {
    float top = 0;
    float base = 0;
    double topAt = 0;
};

// The widest distance between drawn and undeformed vertices this frame, for the top and the base rows.
void Measure(const SoftBody& jelly, double now, Sway& sway) {
    const auto& original = jelly.OriginalMesh()->Vertices();
    const auto& drawn = jelly.CloneMesh()->Vertices();
    const float top = jelly.OriginalMesh()->Bounds().Max().y;
    const float base = jelly.OriginalMesh()->Bounds().Min().y;
    for (std::size_t i = 0; i < original.size(); ++i) {
        const float offset = glm::length(drawn[i] - original[i]);
        if (original[i].y == top && offset > sway.top) {
            sway.top = offset;
            sway.topAt = now;
        } else if (original[i].y == base) {
            sway.base = std::max(sway.base, offset);
        }
    }
}

int RunJellyBlock(const SampleOptions& options) {
    auto engine = MakeSampleEngine(options);
    engine->Registry().Register<Waypoints>();
    engine->Scenes().LoadSceneNow("JellyBlock");
    Kiln::World& world = engine->World();
    Kiln::SceneObject& block = *world.FindByName("Jelly");
    const SoftBody& jelly = *block.GetComponent<SoftBody>();
    const Waypoints& script = *block.GetComponent<Waypoints>();

    Sway sway;
    double settledAt = -1;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        engine->RunFrames(1);
        if (!jelly.CloneMesh()) {
            continue;
        }
        Measure(jelly, world.Time().time, sway);
        const bool undeformed = jelly.CloneMesh()->Vertices() == jelly.OriginalMesh()->Vertices();
        if (script.Resting() && undeformed && settledAt < 0) {
            settledAt = world.Time().time;
        } else if (!undeformed) {
            settledAt = -1;
        }
    }

    const Kiln::Vec3 at = block.Transform().Position();
    fmt::print("jelly-block: {:.1f} simulated seconds, {} vertices (mass {}, stiffness {}, damping {})\n",
               world.Time().time, jelly.softBodyVertices.size(), jelly.mass, jelly.stiffness, jelly.damping);
    fmt::print("  dragged through {} waypoints, resting at ({:.2f}, {:.2f}, {:.2f}) from {:.2f} s\n",
               script.points.size(), at.x, at.y, at.z, script.RestingSince());
    fmt::print("  widest wobble at the top: {:.3f} units (at {:.2f} s); at the base: {:.3f}\n", sway.top,
               sway.topAt, sway.base);
    fmt::print("  settled back to the undeformed mesh: {}", YesNo(settledAt >= 0));
    if (settledAt >= 0) {
        fmt::print(" (at {:.2f} s)", settledAt);
    }
    fmt::print("\n");
    const bool asExpected = sway.top > 0.05f && sway.base == 0 && settledAt >= 0;
    fmt::print("  {}\n", asExpected ? "as expected" : "NOT as expected");
    return asExpected ? 0 : 1;
}

const SampleRegistration registration{
    "jelly-block", "a soft-body block that wobbles as a script drags it about", RunJellyBlock};

} // namespace
