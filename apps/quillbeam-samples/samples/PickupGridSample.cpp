// A pickup grid that fills until it is full (Scenes/nav-pickup-grid): a source 4 by 2 with a spacing of 1
// (15 slots) snaps each gem onto a hilly meadow of navigation mesh, half the gem's height above it, and
// is asked for a gem every quarter second, 18 times. The last three requests find the grid full and say
// "Cannot create pickup, slots full!". Then every gem is taken at once: in that frame the grid still
// counts as full, from the next frame on the slots are free again. A second source stands far from any
// mesh: its gem goes to its slot anyway, with a warning that no mesh point was within reach.
#include "Quillbeam/Gameplay/World/PickupSource.hpp"
#include "SampleEngine.hpp"
#include "SampleNavigation.hpp"
#include "core/Log.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

namespace {

class Gem : public Kiln::Component {
public:
    static constexpr std::string_view TypeName = "Gem";
};

// Asks itself for `requests` gems, one every `interval` seconds, from its first frame on.
class GemField : public Quillbeam::Gameplay::World::PickupSource<Gem> {
public:
    static constexpr std::string_view TypeName = "GemField";
    int requests = 0;
    float interval = 1;
    int placed = 0;
    float furthestFromRest = 0; // of a gem's base from the mesh

    static auto Fields() {
        return std::tuple_cat(PickupSource::Fields(),
                              Kiln::FieldList(Kiln::Field("requests", &GemField::requests),
                                              Kiln::Field("interval", &GemField::interval)));
    }

    void OnFirstFrame() override {
        ScheduleRepeating("CreatePickup", 0, interval, [this] {
            if (_asked++ < requests) {
                CreatePickup();
            }
        });
    }

protected:
    void OnCreatePickup(Gem& gem) override {
        ++placed;
        // Its base, half its height below its centre, should lie on the mesh.
        const Kiln::Vec3 base =
            gem.Transform().Position() - Kiln::Vec3(0, gem.Transform().LocalScale().y * 0.5f, 0);
        const auto* navigation = World().System<Kiln::NavigationSystem>();
        const Kiln::NavMeshHit hit = navigation->FindNearestPoint(base, 1, Kiln::NavAreas::All);
        furthestFromRest = std::max(furthestFromRest, hit.found ? hit.distance : 1.0f);
    }

private:
    int _asked = 0;
};

int Occupied(const GemField& field) {
    return static_cast<int>(
        std::count_if(field.Slots().begin(), field.Slots().end(),
                      [](const Quillbeam::Models::PickupSlot& slot) { return !slot.IsFree(); }));
}

int RunPickupGrid(const SampleOptions& options) {
    auto engine = MakeSampleEngine(options);
    SampleNavigation navigation(*engine);
    engine->Registry().Register<Gem>();
    engine->Registry().Register<GemField>();
    engine->Scenes().LoadSceneNow("nav-pickup-grid");
    GemField& gems = *engine->World().FindByName("Gems")->GetComponent<GemField>();
    GemField& far = *engine->World().FindByName("Far Gems")->GetComponent<GemField>();

    Kiln::LogCapture log;
    navigation.RunFrames(5 * 60);
    const int fullWarnings = static_cast<int>(
        std::count_if(log.Entries().begin(), log.Entries().end(), [](const Kiln::LogEntry& e) {
            return e.level == Kiln::LogLevel::Warning && e.message == "Cannot create pickup, slots full!";
        }));
    std::set<std::tuple<float, float>> distinct;
    for (const auto& slot : gems.Slots()) {
        if (slot.obj) {
            const Kiln::Vec3 at = slot.obj->Transform().Position();
            distinct.emplace(at.x, at.z);
        }
    }
    fmt::print(
        "pickup-grid: {} slots (4 x 2, spacing 1) on a hilly meadow, {} requests a quarter second apart\n",
        gems.Slots().size(), gems.requests);
    fmt::print("  {} gems placed in {} distinct slots, each resting on the mesh (off by at most {:.4f}); "
               "{} warnings \"Cannot create pickup, slots full!\"\n",
               gems.placed, distinct.size(), gems.furthestFromRest, fullWarnings);

    gems.DestroyPickups();
    const int sameFrame = Occupied(gems);
    navigation.RunFrames(1);
    fmt::print("  after DestroyPickups: {} slots still taken in that frame, {} in the next\n", sameFrame,
               Occupied(gems));
    const bool farWarned = log.Contains("no navigation mesh within 20 units", Kiln::LogLevel::Warning);
    const Kiln::Vec3 farAt =
        far.Slots().front().obj ? far.Slots().front().obj->Transform().Position() : Kiln::Vec3(-1);
    fmt::print("  far from any mesh: {} gem placed at ({:.1f}, {:.1f}, {:.1f}), warned: {}\n", far.placed,
               farAt.x, farAt.y, farAt.z, YesNo(farWarned));
    const bool asExpected = gems.placed == 15 && distinct.size() == 15 && fullWarnings == 3 &&
                            sameFrame == 15 && Occupied(gems) == 0 && gems.furthestFromRest < 1e-3f &&
                            far.placed == 1 && farWarned;
    fmt::print("  {}\n", asExpected ? "as expected" : "NOT as expected");
    return asExpected ? 0 : 1;
}

const SampleRegistration registration{
    "pickup-grid", "a pickup grid on the navigation mesh that fills until full", RunPickupGrid};

} // namespace
