// A sliding door driven by a task collider. The sensor in front of the door counts only objects tagged
// "Player", and only once: the player walks through it three times and a cart twice, yet the door
// opens once, when the player first leaves the sensor. Everything is wired in content
// (Scenes/SlidingDoor.json): the sensor's exit event calls the door's "Open" and the log's "Left".
#include "Quillbeam/Gameplay/World/TaskCollider.hpp"
#include "Quillbeam/Interfaces/IEventReceiver.hpp"
#include "SampleEngine.hpp"
#include "SampleMotion.hpp"
#include "tween/TweenSystem.hpp"

#include <fmt/format.h>

namespace {

using Quillbeam::Gameplay::World::TaskCollider;

// Walks between two points at a steady speed for a number of legs, counting them.
class Shuttle : public Kiln::Behaviour {
public:
    static constexpr std::string_view TypeName = "Shuttle";
    Kiln::Vec3 from{0, 0, 0};
    Kiln::Vec3 to{0, 0, 0};
    float speed = 1;
    int legs = 1;
    int legsDone = 0;

    void OnFrame() override {
        if (legsDone >= legs) {
            return;
        }
        const Kiln::Vec3 goal = legsDone % 2 == 0 ? to : from;
        const Kiln::Vec3 at = StepToward(Transform().Position(), goal, speed * DeltaTime());
        Transform().SetPosition(at);
        if (at == goal) {
            ++legsDone;
        }
    }

    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("from", &Shuttle::from), Kiln::Field("to", &Shuttle::to),
                               Kiln::Field("speed", &Shuttle::speed), Kiln::Field("legs", &Shuttle::legs));
    }
};

// A door that slides open by openOffset when told to (operation "Open"), and back ("Close").
class SlidingDoor : public Kiln::Behaviour, public Quillbeam::Interfaces::IEventReceiver {
public:
    static constexpr std::string_view TypeName = "SlidingDoor";
    Kiln::Vec3 openOffset{0, 3, 0};
    float duration = 0.5f;
    int timesOpened = 0;

    bool HasEventOperation(std::string_view operation) const override {
        return operation == "Open" || operation == "Close";
    }
    void RunEventOperation(std::string_view operation, float) override {
        const bool open = operation == "Open";
        if (open == _open) {
            return;
        }
        _open = open;
        timesOpened += open ? 1 : 0;
        Systems<Kiln::TweenSystem>().MoveLocal(Object(), _closed + (open ? openOffset : Kiln::VecZero),
                                               duration);
    }
    void OnCreate() override { _closed = Transform().LocalPosition(); }

    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("openOffset", &SlidingDoor::openOffset),
                               Kiln::Field("duration", &SlidingDoor::duration));
    }

private:
    Kiln::Vec3 _closed{0, 0, 0};
    bool _open = false;
};

// Counts the sensor's events as content wires them: "Entered" and "Left".
class EventTally : public Kiln::Component, public Quillbeam::Interfaces::IEventReceiver {
public:
    static constexpr std::string_view TypeName = "EventTally";
    int entered = 0;
    int left = 0;

    bool HasEventOperation(std::string_view operation) const override {
        return operation == "Entered" || operation == "Left";
    }
    void RunEventOperation(std::string_view operation, float) override {
        ++(operation == "Entered" ? entered : left);
    }
};

template <class T>
T& Find(Kiln::World& world, std::string_view name) {
    return *world.FindByName(name)->GetComponent<T>();
}

int RunSlidingDoor(const SampleOptions& options) {
    auto engine = MakeSampleEngine(options);
    engine->Registry().Register<Shuttle>();
    engine->Registry().Register<SlidingDoor>();
    engine->Registry().Register<EventTally>();
    engine->Scenes().LoadSceneNow("SlidingDoor");
    Kiln::World& world = engine->World();
    TaskCollider& sensor = Find<TaskCollider>(world, "Door Sensor");
    int codeExits = 0;
    sensor.onTriggerExit.AddListener([&] { ++codeExits; });

    engine->RunSeconds(10);

    const auto& tally = Find<EventTally>(world, "Sensor Log");
    const auto& door = Find<SlidingDoor>(world, "Door");
    const Kiln::Vec3 doorAt = door.Transform().Position();
    fmt::print("sliding-door: {:.1f} simulated seconds\n", world.Time().time);
    fmt::print("  Player walked {} legs through the sensor, Cart {}\n",
               Find<Shuttle>(world, "Player").legsDone, Find<Shuttle>(world, "Cart").legsDone);
    fmt::print("  sensor (only \"Player\", once): {} enter event, {} exit event ({} seen by code), "
               "TriggerCount {}, IsTriggered {}\n",
               tally.entered, tally.left, codeExits, sensor.TriggerCount(), YesNo(sensor.IsTriggered()));
    fmt::print("  door opened {} time; door at ({:.2f}, {:.2f}, {:.2f})\n", door.timesOpened, doorAt.x,
               doorAt.y, doorAt.z);
    const bool asExpected = tally.entered == 1 && tally.left == 1 && sensor.TriggerCount() == 1 &&
                            door.timesOpened == 1 && std::abs(doorAt.y - 4.5f) < 1e-3f;
    fmt::print("  {}\n", asExpected ? "as expected" : "NOT as expected");
    return asExpected ? 0 : 1;
}

const SampleRegistration registration{
    "sliding-door", "a door that a task collider opens once, for the player only", RunSlidingDoor};

} // namespace
