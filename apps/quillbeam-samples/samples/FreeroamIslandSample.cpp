// A free-roaming character on an island with holes (Scenes/nav-freeroam-island; the island is
// Navigation/nav-island: a round island 24 across, gently hilly, with two ponds and a pit). A scripted
// finger walks it about in legs: it goes down, drags a little in one direction, rests there for a few
// seconds and lifts. The legs head for the shore, across the ponds and into the pit; the agent stops at
// every edge and slides along it, and it never stands off the mesh.
#include "Quillbeam/Gameplay/Controls/FreeroamMovement.hpp"
#include "SampleEngine.hpp"
#include "SampleNavigation.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace {

using Kiln::InputEventKind;
using Kiln::Vec2;
using Kiln::Vec3;

class SampleRoamer : public Quillbeam::Gameplay::Controls::FreeroamMovement {
public:
    static constexpr std::string_view TypeName = "SampleRoamer";
    int moves = 0;
    int stops = 0;

protected:
    void OnFirstMove() override {}
    void OnMove() override { ++moves; }
    void OnStop() override { ++stops; }
};

struct Leg {
    Vec2 drag; // from the press, in pixels: only its direction matters
    int frames;
};

// Up to the north shore, right into the pond, down and left across the island, into the pit, home.
constexpr std::array<Leg, 6> Legs{{{{0, 120}, 240},
                                   {{80, -20}, 150},
                                   {{-60, -90}, 300},
                                   {{-200, 10}, 180},
                                   {{30, -300}, 200},
                                   {{120, 160}, 240}}};
constexpr Vec2 Press{540, 900};
constexpr int Pause = 20; // frames between two legs

int RunFreeroamIsland(const SampleOptions& options) {
    auto engine = MakeSampleEngine(options);
    SampleNavigation navigation(*engine);
    engine->Registry().Register<SampleRoamer>();
    engine->Scenes().LoadSceneNow("nav-freeroam-island");
    SampleRoamer& roamer = *engine->World().FindByName("Roamer")->GetComponent<SampleRoamer>();
    const Kiln::NavMeshAgent& agent = *roamer.GetComponent<Kiln::NavMeshAgent>();

    float walked = 0, furthestOffMesh = 0;
    int heldFrames = 0, slowedFrames = 0;
    Vec3 last = roamer.Transform().Position();
    const auto measure = [&](bool held) {
        const Vec3 at = roamer.Transform().Position();
        const float step = glm::length(Vec2(at.x - last.x, at.z - last.z));
        walked += step;
        furthestOffMesh = std::max(furthestOffMesh, navigation.OffMesh(at - Vec3(0, agent.baseOffset, 0)));
        heldFrames += held;
        slowedFrames += held && step < 0.9f * agent.speed * Kiln::Engine::HeadlessFrameTime;
        last = at;
    };
    navigation.RunFrames(Pause, [&](int) { measure(false); });
    for (const Leg& leg : Legs) {
        navigation.RunFrames(leg.frames, [&, start = -1](int frame) mutable {
            start = start < 0 ? frame : start;
            const int i = frame - start;
            measure(i > 1);
            if (i == 0) {
                engine->Input().Queue({InputEventKind::TouchDown, 0, Press});
            } else if (i == leg.frames - 1) {
                engine->Input().Queue({InputEventKind::TouchUp, 0, Press + leg.drag});
            } else if (i <= 5) {
                engine->Input().Queue({InputEventKind::TouchMove, 0, Press + leg.drag * (i / 5.0f)});
            }
        });
        navigation.RunFrames(Pause, [&](int) { measure(false); });
    }
    const Vec3 at = roamer.Transform().Position();
    fmt::print("freeroam-island: {} legs of dragging on an island with two ponds and a pit, agent speed {}\n",
               Legs.size(), agent.speed);
    fmt::print("  walked {:.1f} units, furthest off the mesh {:.4f}, held frames {} of which {} slowed at an "
               "edge (sliding or stopped), {} moves, {} stops, ends at ({:.2f}, {:.2f}, {:.2f})\n",
               walked, furthestOffMesh, heldFrames, slowedFrames, roamer.moves, roamer.stops, at.x, at.y,
               at.z);
    const bool asExpected = furthestOffMesh <= 1e-4f && roamer.stops == static_cast<int>(Legs.size()) &&
                            slowedFrames > 0 && walked > 20 && agent.Velocity() == Vec3(0, 0, 0);
    fmt::print("  {}\n", asExpected ? "as expected" : "NOT as expected");
    return asExpected ? 0 : 1;
}

const SampleRegistration registration{"freeroam-island", "a free-roaming character on an island with holes",
                                      RunFreeroamIsland};

} // namespace
