// The physics of the game: small and our own. The game needs trigger volumes, set velocities and flying
// debris that lands, not a solver, so this is what there is:
//
// - Rigid bodies (physics/Rigidbody.hpp) are integrated at every fixed step: gravity, gathered forces,
//   drag, frozen axes, then the position and rotation (semi-implicit Euler).
// - Colliders (box, sphere, capsule, mesh; physics/Collider.hpp) belong to the nearest active rigid body
//   up their hierarchy, or are static. A dynamic (not kinematic) body's solid colliders are pushed out
//   of static solid colliders along the direction of least penetration, and the velocity into the
//   surface is removed, with simple friction on what remains. There is no response between two bodies.
// - Trigger pairs. Two colliders report overlaps when at least one of them is a trigger AND at least
//   one of them belongs to a rigid body (dynamic or kinematic), and they do not belong to the same body.
//   Two triggers without bodies, or a trigger and a static collider, report nothing. Events are
//   collected during the step and delivered after it, in a fixed order (physics/TriggerEvents.hpp).
//   A collider that stops taking part (disabled, deactivated or destroyed) reports its leaves at once,
//   from its OnDisable, while it is still whole.
//
// A step: find the colliders' bodies again where something changed, integrate the bodies, take every
// collider's world shape, find candidate pairs by sort and sweep, push dynamic bodies out of statics,
// test the trigger candidates exactly, then deliver. The lists are flat and reused: a steady step does
// not allocate. The tests are discrete (a body fast enough to pass through a thin collider within one
// step does so); trigger candidates are found before the push-out, which moves a body by at most this
// step's penetration.
//
// Bodies and colliders register themselves while they take part (OnEnable to OnDisable), so the raw
// pointers held here are always to live components. A collider finds its body again when it or any body
// starts or stops taking part, or when its own object's parent changes; moving an ancestor under a
// different body is not noticed until then.
//
// One system per world, made after the world and destroyed before it: it registers itself
// (world.System<PhysicsSystem>()) and takes in the bodies and colliders that already take part. The
// frame loop calls Step(fixedDeltaTime) once per fixed step, after the components' OnPhysicsStep.
#pragma once

#include "core/Bounds.hpp"
#include "physics/Shape.hpp"
#include "physics/SweepAndPrune.hpp"
#include "physics/TriggerEvents.hpp"
#include "scene/World.hpp"

#include <cstdint>
#include <utility>
#include <vector>

namespace Kiln {

class Collider;
class Rigidbody;

class PhysicsSystem {
public:
    Vec3 gravity{0, -9.81f, 0};
    // Against a static collider the sliding speed drops by friction times the speed lost into the surface.
    float friction = 0.6f;

    explicit PhysicsSystem(World& world);
    ~PhysicsSystem();
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    void Step(float dt);

    std::size_t BodyCount() const { return _bodies.size(); }
    std::size_t ColliderCount() const { return _colliders.size(); }
    std::size_t TriggerOverlapCount() const { return _triggers.OverlapCount(); }

    // Called by bodies and colliders as they start and stop taking part.
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);

private:
    struct Entry {
        Collider* collider;
        Rigidbody* body;
        const Kiln::Transform* parentSeen; // the parent when the body was last looked up
        Shape shape;                       // this step's world shape
        bool trigger;
    };
    using CandidatePair = std::pair<std::uint32_t, std::uint32_t>;

    void FindBodies();
    void Integrate(float dt);
    void TakeShapes();
    void FindCandidates();
    void Classify(std::uint32_t a, std::uint32_t b);
    void PushOutOfStatics();
    void PushOut(std::size_t begin, std::size_t end);
    void StopAgainst(Rigidbody& body, const Vec3& normal) const;
    void ApplyPushes();
    void DetectTriggers();

    static constexpr std::size_t ReservedBodies = 1024;

    World& _world;
    std::vector<Rigidbody*> _bodies;
    std::vector<Vec3> _pushes; // per body, this step's push-out
    std::vector<Entry> _colliders;
    std::vector<Bounds> _boxes; // per collider, for the broadphase
    SweepAndPrune _broadphase;
    std::vector<CandidatePair> _contactCandidates; // (dynamic solid, static solid)
    std::vector<CandidatePair> _triggerCandidates;
    TriggerEvents _triggers;
    std::uint32_t _lastSerial = 0;
    bool _bodiesChanged = false;
    bool _stepping = false;
};

} // namespace Kiln
