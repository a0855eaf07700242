/*
 * Runs the physics step over flat lists of the bodies and colliders taking part, whose members
 * store their own place as _systemIndex. Step matches colliders to bodies, integrates, takes world
 * shapes and sorts the broadphase's pairs into contact and trigger candidates. Dynamic bodies are
 * then pushed out of colliders without a body, and triggers are tested last, on the pushed shapes.
 * _colliders, _boxes and the broadphase share one numbering, so adding and removing must change
 * all three together.
 */
#include "physics/PhysicsSystem.hpp"

#include "physics/Collider.hpp"
#include "physics/Contact.hpp"
#include "physics/Rigidbody.hpp"

#include <glm/glm.hpp>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace Kiln {

PhysicsSystem::PhysicsSystem(World& world) : _world(world) {
    _world.SetSystem<PhysicsSystem>(this);
    // Bursts add bodies by the hundred within a frame or two: room for them up front, so that the lists'
    // growth does not fall into those frames.
    _bodies.reserve(ReservedBodies);
    _colliders.reserve(ReservedBodies);
    _contactCandidates.reserve(ReservedBodies);
    _triggerCandidates.reserve(ReservedBodies);
    // Picks up what is already active in the world when the system is made.
    std::vector<Rigidbody*> bodies;
    std::vector<Collider*> colliders;
    for (SceneObject* root : _world.Roots()) {
        root->GetComponentsInChildren(bodies);
        root->GetComponentsInChildren(colliders);
    }
    for (Rigidbody* body : bodies) {
        if (body->IsActiveAndEnabled()) {
            AddBody(*body);
        }
    }
    for (Collider* collider : colliders) {
        if (collider->IsActiveAndEnabled()) {
            AddCollider(*collider);
        }
    }
}

// Bodies and colliders may outlive the system. A leftover index would make a later system's
// AddBody or AddCollider take them for already listed.
PhysicsSystem::~PhysicsSystem() {
    for (Rigidbody* body : _bodies) {
        body->_systemIndex = -1;
    }
    for (Entry& entry : _colliders) {
        entry.collider->_systemIndex = -1;
    }
    // Another system may have been registered since; its entry must stay.
    if (_world.System<PhysicsSystem>() == this) {
        _world.SetSystem<PhysicsSystem>(nullptr);
    }
}

// --- taking part ------------------------------------------------------------------------------------

void PhysicsSystem::AddBody(Rigidbody& body) {
    if (body._systemIndex >= 0) {
        return;
    }
    body._systemIndex = static_cast<int>(_bodies.size());
    _bodies.push_back(&body);
    // The new body may be nearer to some colliders than the one they belong to now, so the next
    // step looks them all up again.
    _bodiesChanged = true;
}

void PhysicsSystem::RemoveBody(Rigidbody& body) {
    const int index = body._systemIndex;
    if (index < 0) {
        return;
    }
    // The last body fills the gap: removing A from A, B, C leaves C, B. If the removed body is
    // itself the last, the next line gives it its old index back, so -1 must be set after that.
    _bodies[static_cast<std::size_t>(index)] = _bodies.back();
    _bodies[static_cast<std::size_t>(index)]->_systemIndex = index;
    _bodies.pop_back();
    body._systemIndex = -1;
    // PushOut and ApplyPushes index _pushes by the body's _systemIndex, so no entry may keep a
    // body whose index is now -1.
    for (Entry& entry : _colliders) {
        if (entry.body == &body) {
            entry.body = nullptr;
        }
    }
    _bodiesChanged = true;
}

void PhysicsSystem::AddCollider(Collider& collider) {
    if (collider._systemIndex >= 0) {
        return;
    }
    // 0 means never numbered. The serial is kept when the collider leaves and returns, unlike its
    // index.
    if (collider._serial == 0) {
        collider._serial = ++_lastSerial;
    }
    const auto index = static_cast<std::uint32_t>(_colliders.size());
    collider._systemIndex = static_cast<int>(index);
    _colliders.push_back({&collider, collider.AttachedRigidbody(), collider.Transform().Parent(),
                          collider.WorldShape(), false});
    _boxes.emplace_back();
    _broadphase.Add(index);
}

void PhysicsSystem::RemoveCollider(Collider& collider) {
    const int index = collider._systemIndex;
    if (index < 0) {
        return;
    }
    const auto last = static_cast<std::uint32_t>(_colliders.size() - 1);
    _colliders[static_cast<std::size_t>(index)] = _colliders.back();
    _colliders[static_cast<std::size_t>(index)].collider->_systemIndex = index;
    _colliders.pop_back();
    // No box needs moving into the gap, since TakeShapes refills them all before the broadphase
    // reads them.
    _boxes.pop_back();
    _broadphase.Remove(static_cast<std::uint32_t>(index), last);
    collider._systemIndex = -1;
    _triggers.Remove(collider); // last: it runs the receivers' hooks
}

// --- the step ---------------------------------------------------------------------------------------

void PhysicsSystem::Step(float dt) {
    if (_stepping) {
        throw std::logic_error("PhysicsSystem::Step called from inside a physics step");
    }
    _stepping = true;
    // Clears the flag on every way out, exceptions included; otherwise one step that threw would
    // make all later ones throw.
    struct Done {
        bool& stepping;
        ~Done() { stepping = false; }
    } done{_stepping};
    FindBodies();
    Integrate(dt);
    TakeShapes();
    FindCandidates();
    PushOutOfStatics();
    DetectTriggers();
    _triggers.EndStep();
}

void PhysicsSystem::FindBodies() {
    for (Entry& entry : _colliders) {
        const Kiln::Transform* parent = entry.collider->Transform().Parent();
        if (_bodiesChanged || parent != entry.parentSeen) {
            entry.body = entry.collider->AttachedRigidbody();
            entry.parentSeen = parent;
        }
    }
    _bodiesChanged = false;
}

void PhysicsSystem::Integrate(float dt) {
    for (Rigidbody* body : _bodies) {
        body->Integrate(dt, gravity);
    }
}

// Must follow Integrate, which moves the bodies. The later stages read these copies of shape and
// trigger flag, not the collider's own.
void PhysicsSystem::TakeShapes() {
    for (std::size_t i = 0; i < _colliders.size(); ++i) {
        Entry& entry = _colliders[i];
        entry.shape = entry.collider->WorldShape();
        entry.trigger = entry.collider->isTrigger;
        _boxes[i] = entry.shape.Bounds();
    }
}

void PhysicsSystem::FindCandidates() {
    _contactCandidates.clear();
    _triggerCandidates.clear();
    _broadphase.FindPairs(_boxes, [this](std::uint32_t a, std::uint32_t b) { Classify(a, b); });
}

void PhysicsSystem::Classify(std::uint32_t a, std::uint32_t b) {
    const Entry& first = _colliders[a];
    const Entry& second = _colliders[b];
    if (first.trigger || second.trigger) {
        // Colliders of the same body never trigger each other, nor do two without a body.
        if ((first.body || second.body) && first.body != second.body) {
            _triggerCandidates.emplace_back(a, b);
        }
        return;
    }
    const auto dynamic = [](const Entry& e) { return e.body && !e.body->isKinematic; };
    // Only a dynamic body against a collider with no body makes a contact; a kinematic body on the
    // other side does not count as static. The moving collider goes first in the pair, which the
    // grouping in PushOutOfStatics relies on.
    if (dynamic(first) && !second.body) {
        _contactCandidates.emplace_back(a, b);
    } else if (dynamic(second) && !first.body) {
        _contactCandidates.emplace_back(b, a);
    }
}

void PhysicsSystem::PushOutOfStatics() {
    if (_contactCandidates.empty()) {
        return;
    }
    _pushes.assign(_bodies.size(), VecZero);
    // One group per moving collider, so that its contacts can be taken deepest first.
    std::sort(_contactCandidates.begin(), _contactCandidates.end());
    for (std::size_t begin = 0; begin < _contactCandidates.size();) {
        std::size_t end = begin + 1;
        while (end < _contactCandidates.size() &&
               _contactCandidates[end].first == _contactCandidates[begin].first) {
            ++end;
        }
        PushOut(begin, end);
        begin = end;
    }
    ApplyPushes();
}

// Resolves the deepest contact first and tests the rest again from there: a body that sinks a little
// into one floor piece while its front just reaches the next is lifted by the first and then only
// touches the second, instead of being pushed back by the second's thin side.
void PhysicsSystem::PushOut(std::size_t begin, std::size_t end) {
    const Entry& entry = _colliders[_contactCandidates[begin].first];
    Rigidbody& body = *entry.body;
    // Shared by all colliders of the body, so one handled later starts from where the earlier ones
    // have pushed it.
    Vec3& push = _pushes[static_cast<std::size_t>(body._systemIndex)];
    for (std::size_t done = begin; done < end; ++done) {
        Shape shape = entry.shape;
        shape.Translate(push);
        std::optional<Contact> deepest;
        std::size_t deepestAt = done;
        for (std::size_t i = done; i < end; ++i) {
            const auto contact = Contact::Between(shape, _colliders[_contactCandidates[i].second].shape);
            if (contact && (!deepest || contact->depth > deepest->depth)) {
                deepest = contact;
                deepestAt = i;
            }
        }
        if (!deepest) {
            return;
        }
        // Moves the resolved contact in front of the range still to be tested, so each is resolved
        // at most once and the loop must end.
        std::swap(_contactCandidates[done], _contactCandidates[deepestAt]);
        // The mask scales the push per axis, and the next round tests the shape with the push that
        // was really applied.
        push += deepest->normal * deepest->depth * body.PositionMask();
        StopAgainst(body, deepest->normal);
    }
}

void PhysicsSystem::StopAgainst(Rigidbody& body, const Vec3& normal) const {
    Vec3 velocity = body._velocity;
    const float into = glm::dot(velocity, normal);
    if (into >= 0) {
        return;
    }
    // Removes the part going into the surface, then slows the rest in proportion to it. With
    // friction 0.5, a velocity of (3,-4,0) on a floor has into = -4, slides at 3 and keeps 3 - 2 =
    // 1, giving (1,0,0). Sliding stops at 0 and never reverses.
    velocity -= normal * into;
    const float sliding = glm::length(velocity);
    if (sliding > 0) {
        velocity *= std::max(0.0f, sliding + friction * into) / sliding;
    }
    body._velocity = velocity * body.PositionMask();
}

void PhysicsSystem::ApplyPushes() {
    for (std::size_t i = 0; i < _bodies.size(); ++i) {
        if (_pushes[i] != VecZero) {
            Kiln::Transform& transform = _bodies[i]->Transform();
            transform.SetPosition(transform.Position() + _pushes[i]);
        }
    }
    // The shapes were taken before the push; shifting them by the same amount lets DetectTriggers
    // test the final positions without taking them again.
    for (Entry& entry : _colliders) {
        if (entry.body && _pushes[static_cast<std::size_t>(entry.body->_systemIndex)] != VecZero) {
            entry.shape.Translate(_pushes[static_cast<std::size_t>(entry.body->_systemIndex)]);
        }
    }
}

void PhysicsSystem::DetectTriggers() {
    _triggers.BeginStep();
    for (const auto& [a, b] : _triggerCandidates) {
        const Entry& first = _colliders[a];
        const Entry& second = _colliders[b];
        if (Contact::Overlap(first.shape, second.shape)) {
            _triggers.AddOverlap(*first.collider, first.collider->_serial, *second.collider,
                                 second.collider->_serial);
        }
    }
}

} // namespace Kiln
