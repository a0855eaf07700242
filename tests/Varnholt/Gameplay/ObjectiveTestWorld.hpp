// A world for the objective tests: the runner world (managers, camera rig, player with its stack) with
// known objective tuning, the four camera states, teeth that carry the tooth behaviour and an animation
// controller, and helpers that build an objective holding a breakable object from part positions.
//
// Splashes are off (probability 0) unless a test turns them on, so removals draw no pool.
#pragma once

#include "RunnerTestWorld.hpp"

#include "Varnholt/Gameplay/FracturedObject.hpp"
#include "Varnholt/Gameplay/Objective.hpp"
#include "Varnholt/Gameplay/Teeth.hpp"
#include "Varnholt/UI/UICount.hpp"
#include "physics/BoxCollider.hpp"
#include "support/DeclaredField.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ObjectiveTesting {

inline constexpr float Delay = 1.0f; // startObjectiveDelay
inline constexpr float BiteOffset = 2.0f;
inline constexpr float GoingTargetSpeed = 6.0f;
inline constexpr int MaxValue = 10;
inline constexpr Kiln::Color MinColor{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Kiln::Color MaxColor{1.0f, 0.0f, 0.2f, 0.5f};

using TestSupport::SetDeclaredField;

// An objective with the base's steps opened up and no routine of its own, so tests drive the steps.
class ProbeObjective : public Varnholt::Gameplay::Objective {
public:
    using Objective::DestroyPart;
    using Objective::DestroyTooth;
    void SetRemaining(int remaining) { remainingDestroyTooth = remaining; }
    int enterCalls = 0;
    int toothCalls = 0;

protected:
    void OnPlayerEnterObjective() override { ++enterCalls; }
    void OnDestroyTooth() override { ++toothCalls; }
    Kiln::Routine StartObjective() override { co_return; }
};

class ObjectiveTestWorld : public RunnerTesting::RunnerTestWorld {
public:
    explicit ObjectiveTestWorld(std::uint64_t seed = 7) : RunnerTestWorld(seed) {
        auto& settings = Data().objectiveSettings;
        settings.startObjectiveDelay = Delay;
        settings.biteOffset = BiteOffset;
        settings.goingTargetSpeed = GoingTargetSpeed;
        settings.maxValue = MaxValue;
        settings.minColor = MinColor;
        settings.maxColor = MaxColor;
        settings.splashParticleProbability = 0;
        for (const char* name : {"Normal", "PrepareObjective", "Objective", "Finish"}) {
            auto state = std::make_shared<Quillbeam::Data::CameraStateData>();
            states.push_back(state);
            Data().cameraStates[name] = state;
        }
        toothTemplate->AddComponent<Kiln::Animator>();
        toothTemplate->AddComponent<Varnholt::Gameplay::Teeth>();
        tweens.SetCapacity(1500, 50);
    }

    // An objective of type T at `position` over a breakable object (of type B, at the objective's place)
    // whose parts stand at the given local offsets. The creation steps have run; the first frame has not.
    template <class T, class B = Varnholt::Gameplay::FracturedObject>
    T& AddObjective(const Kiln::Vec3& position, const std::vector<Kiln::Vec3>& parts, float time = 2,
                    const std::function<void(B&)>& setUp = {},
                    const std::function<void(Kiln::SceneObject&)>& rootSetUp = {}) {
        world.BeginBatch();
        Kiln::SceneObject& root = world.CreateObject("Objective");
        root.Transform().SetPosition(position);
        if (rootSetUp) {
            rootSetUp(root);
        }
        auto& trigger = root.AddComponent<Kiln::BoxCollider>();
        trigger.isTrigger = true;
        trigger.size = {6, 2, 2};
        T& objective = root.AddComponent<T>();
        objective.time = time;
        Kiln::SceneObject& breakable = world.CreateObject("Breakable", &root.Transform());
        breakable.Transform().SetLocalPosition({0, 0, 0});
        B& broken = breakable.AddComponent<B>();
        if (setUp) {
            setUp(broken);
        }
        for (std::size_t i = 0; i < parts.size(); ++i) {
            Kiln::SceneObject& part = world.CreateObject("Part " + std::to_string(i), &breakable.Transform());
            part.Transform().SetLocalPosition(parts[i]);
        }
        world.EndBatch();
        return objective;
    }

    // A count badge for a counted objective.
    Varnholt::UI::UICount& AddBadge() {
        Kiln::SceneObject& object = world.CreateObject("Objective Badge");
        object.AddComponent<Kiln::TextLabel>();
        object.AddComponent<Kiln::SpriteRenderer>();
        return object.AddComponent<Varnholt::UI::UICount>();
    }

    // The runner enters the objective's trigger volume.
    void Enter(Varnholt::Gameplay::Objective& objective) { objective.OnTriggerEntered(*playerCollider); }

    // Steps frames until `done` holds or `seconds` have passed; returns the world time at that moment.
    double StepUntil(const std::function<bool()>& done, double seconds) {
        const double end = world.Time().time + seconds;
        while (!done() && world.Time().time < end) {
            Step();
        }
        return world.Time().time;
    }

    std::vector<Varnholt::Gameplay::Teeth*> StackTeeth() {
        std::vector<Varnholt::Gameplay::Teeth*> teeth;
        for (Kiln::SceneObject* tooth : Stack().Objects()) {
            teeth.push_back(tooth->GetComponent<Varnholt::Gameplay::Teeth>());
        }
        return teeth;
    }

    std::vector<std::shared_ptr<Quillbeam::Data::CameraStateData>> states;
};

// The parts of a breakable object in child order.
inline std::vector<Kiln::SceneObject*> ChildParts(const Varnholt::Gameplay::FracturedObject& broken) {
    std::vector<Kiln::SceneObject*> parts;
    for (Kiln::Transform* child : broken.Transform().Children()) {
        parts.push_back(&child->Object());
    }
    return parts;
}

} // namespace ObjectiveTesting
