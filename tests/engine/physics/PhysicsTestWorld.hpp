// A tiny world with a physics system, and helpers to place colliders and bodies in it.
#pragma once

#include "physics/BoxCollider.hpp"
#include "physics/PhysicsSystem.hpp"
#include "physics/Rigidbody.hpp"
#include "scene/World.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace PhysicsTest {

using Kiln::Collider;
using Kiln::SceneObject;
using Kiln::Vec3;

// Writes every trigger event it receives as "<own object> entered|left <other object>".
class Recorder : public Kiln::Component {
public:
    // Must be set before the first event, since it is used without a null check. Recorders that
    // share one journal also record the order of events between objects.
    std::vector<std::string>* journal = nullptr;
    // Optional hooks that let a test act in the middle of event delivery, for example to destroy
    // or deactivate an object.
    std::function<void(Collider&)> onEntered;
    std::function<void(Collider&)> onLeft;

    void OnTriggerEntered(Collider& other) override {
        // Written before the hook runs, so events that the hook causes at once appear after this
        // line.
        journal->push_back(Object().Name() + " entered " + other.Object().Name());
        if (onEntered) {
            onEntered(other);
        }
    }
    void OnTriggerLeft(Collider& other) override {
        journal->push_back(Object().Name() + " left " + other.Object().Name());
        if (onLeft) {
            onLeft(other);
        }
    }
};

enum class Body { None, Dynamic, Kinematic };

class PhysicsWorld : public ::testing::Test {
protected:
    // A box collider (trigger or solid) of the given size, optionally with a body that ignores gravity.
    SceneObject& Place(const std::string& name, const Vec3& position, bool trigger, Body body = Body::None,
                       const Vec3& size = {1, 1, 1}, Kiln::Transform* parent = nullptr) {
        SceneObject& object = world.CreateObject(name, parent);
        // The position is in world space even when a parent is given.
        object.Transform().SetPosition(position);
        if (body != Body::None) {
            auto& rigidbody = object.AddComponent<Kiln::Rigidbody>();
            // Off by default here, so a placed body moves only by the velocity a test gives it;
            // tests that need gravity turn it on again.
            rigidbody.useGravity = false;
            rigidbody.isKinematic = body == Body::Kinematic;
        }
        auto& box = object.AddComponent<Kiln::BoxCollider>();
        box.isTrigger = trigger;
        // Full edge lengths, unlike the half extents of Shape::Box: size 1 reaches 0.5 to either
        // side.
        box.size = size;
        object.AddComponent<Recorder>().journal = &journal;
        return object;
    }
    // Both helpers dereference the result unchecked, so the object needs the component: a body
    // exists only if Place was given one.
    Recorder& RecorderOf(SceneObject& object) { return *object.GetComponent<Recorder>(); }
    Kiln::Rigidbody& BodyOf(SceneObject& object) { return *object.GetComponent<Kiln::Rigidbody>(); }

    // Runs the world's own step before the physics step, count times. The tests rely on a fixed
    // step of 1/50 second, so Step(50) is one second.
    void Step(int count = 1) {
        for (int i = 0; i < count; ++i) {
            world.RunPhysicsStep();
            physics.Step(world.Time().fixedDeltaTime);
        }
    }
    // Hands over the events so far and leaves the journal empty, so the next check sees only what
    // came later.
    std::vector<std::string> TakeJournal() {
        std::vector<std::string> taken;
        taken.swap(journal);
        return taken;
    }

    // The world is declared before the physics system because the system is built on it; members
    // are destroyed in reverse, so the system goes first.
    Kiln::World world{7};
    Kiln::PhysicsSystem physics{world};
    std::vector<std::string> journal;
};

using Lines = std::vector<std::string>;

} // namespace PhysicsTest
