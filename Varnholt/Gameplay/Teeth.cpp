/*
 * Steers one tooth at a part of a breakable object. A target is set directly, by a curved flight
 * or by a push back from the object's centre; the last two clear _isReady and hand the position to
 * a tween, whose completion sets it again. The frame step advances the idle animation, turns the
 * tooth towards its live target and, only while _isReady holds, glides it to the biting place.
 * Without a target only the idle animation advances there.
 */
#include "Varnholt/Gameplay/Teeth.hpp"

#include "Varnholt/Events/GameEvents.hpp"

#include "Varnholt/Data/GameData.hpp"
#include "Varnholt/Gameplay/FracturedObject.hpp"
#include "animation/Animator.hpp"
#include "core/Space.hpp"
#include "tween/TweenSystem.hpp"

#include <algorithm>

namespace Varnholt::Gameplay {

namespace {
const Data::GameData::ObjectiveSettings& Settings() {
    return Data::GameData::Instance().objectiveSettings;
}

// The unit vector from `from` towards `to`, or zero when they coincide.
Kiln::Vec3 DirectionOrZero(const Kiln::Vec3& from, const Kiln::Vec3& to) {
    const Kiln::Vec3 offset = to - from;
    const float length = glm::length(offset);
    // Dividing by a zero length would put NaN into the positions built from this direction.
    return length > 0 ? offset / length : Kiln::VecZero;
}
} // namespace

FracturedObject* Teeth::BrokenObject() const {
    return _fracturedObject.Get();
}

void Teeth::SetTargetPart(Kiln::SceneObject* targetPart) {
    if (targetPart == _targetPart.Get()) {
        return; // also none for a destroyed target
    }
    SetTarget(targetPart, targetPart ? targetPart->GetComponentInParent<FracturedObject>() : nullptr);
}

void Teeth::SetTarget(Kiln::SceneObject* targetPart, FracturedObject* broken) {
    SetTarget(targetPart, Kiln::ObjectRef(targetPart), Kiln::Ref<FracturedObject>(broken));
}

// Takes references that are already built, so teeth sent to the same part can reuse those of one
// FlightTarget without searching its parents again.
void Teeth::SetTarget(const Kiln::SceneObject* targetPart, const Kiln::ObjectRef& partRef,
                      const Kiln::Ref<FracturedObject>& brokenRef) {
    if (targetPart == _targetPart.Get()) {
        return;
    }
    _targetPart = partRef;
    // Clearing the target keeps the last breakable object, so BrokenObject and ObjectCenter go on
    // answering from it while it lives.
    if (targetPart) {
        _fracturedObject = brokenRef;
    }
}

void Teeth::OnCreate() {
    _animator = GetComponent<Kiln::Animator>();
}

void Teeth::OnFirstFrame() {
    _idleTime = Random().Range(0.0f, 1.0f); // so the teeth do not idle in step
}

void Teeth::OnAfterFrame() {
    const float deltaTime = DeltaTime();
    AdvanceIdle(deltaTime);
    const Kiln::SceneObject* part = _targetPart.Get();
    if (!part) {
        return;
    }
    // The tooth's and the part's places are read once: turning does not move the tooth.
    Kiln::Transform& transform = Transform();
    const Kiln::Vec3 position = transform.Position();
    const Kiln::Vec3 partPosition = part->Transform().Position();
    const Kiln::Quat look = Kiln::Space::LookRotation(partPosition - position, Kiln::VecUp);
    transform.SetRotation(
        Kiln::Space::Nlerp(transform.Rotation(), look, std::min(1.0f, TurnSpeed * deltaTime)));
    if (_isReady) {
        // Covers a share of the remaining distance: at speed 10 a 0.02 s frame closes a fifth of
        // the gap. The clamp keeps a long frame from overshooting the biting place.
        const float fraction = std::clamp(deltaTime * Settings().goingTargetSpeed, 0.0f, 1.0f);
        transform.SetPosition(position + (BitingPlace(partPosition) - position) * fraction);
    }
}

void Teeth::AdvanceIdle(float deltaTime) {
    const float next = _idleTime + deltaTime * IdleSpeed;
    _idleTime = next < 1 ? next : 0; // the excess is dropped: the cycle restarts at 0
    if (Kiln::Animator* animator = _animator.Get()) {
        animator->SetFloat(IdleTimeNumber, _idleTime);
    }
}

Kiln::Vec3 Teeth::ObjectCenter() const {
    const FracturedObject* broken = _fracturedObject.Get();
    const Kiln::SceneObject* part = _targetPart.Get();
    if (broken) {
        return broken->Center();
    }
    return part ? part->Transform().Position() : Transform().Position();
}

// Needs a live target part: the reference is used without a check.
Kiln::Vec3 Teeth::GetPartBehindPosition() const {
    return BitingPlace(_targetPart->Transform().Position());
}

Kiln::Vec3 Teeth::BitingPlace(const Kiln::Vec3& part) const {
    return BitingPlace(_fracturedObject.Get(), part);
}

Kiln::Vec3 Teeth::BitingPlace(const FracturedObject* broken, const Kiln::Vec3& part) {
    if (!broken) {
        return part;
    }
    // Only the x scale is read, so the object is taken to be scaled evenly. With a biteOffset of 2
    // and a scale of 0.5 the place lies 2 * 0.5 * 0.5 = 0.5 units beyond the part, seen from the
    // centre.
    const float rootScale = broken->Transform().LocalScale().x;
    const Kiln::Vec3 outward = DirectionOrZero(broken->Center(), part);
    return part + outward * (Settings().biteOffset * rootScale * 0.5f);
}

// The positions are a snapshot: a curve built from them does not follow a part that moves during
// the flight. Once the tooth has landed, OnAfterFrame works from the part's current position
// again.
Teeth::FlightTarget Teeth::FlightTargetOf(Kiln::SceneObject& targetPart) {
    FlightTarget target;
    target.part = &targetPart;
    target.broken = targetPart.GetComponentInParent<FracturedObject>();
    target.partRef = target.part;
    target.brokenRef = target.broken;
    target.partPosition = targetPart.Transform().Position();
    const Kiln::Vec3 center = target.broken ? target.broken->Center() : target.partPosition;
    target.outward = DirectionOrZero(center, target.partPosition);
    target.bitingPlace = BitingPlace(target.broken, target.partPosition);
    target.flightTime = Settings().startObjectiveDelay;
    return target;
}

void Teeth::SetTargetWithBezierPath(Kiln::SceneObject& targetPart) {
    SetTargetWithBezierPath(FlightTargetOf(targetPart));
}

void Teeth::SetTargetWithBezierPath(const FlightTarget& target) {
    // Keeps OnAfterFrame from moving the tooth while the tween does; it still turns towards the
    // part during the flight.
    _isReady = false;
    SetTarget(target.part, target.partRef, target.brokenRef);
    if (Kiln::Animator* animator = _animator.Get()) {
        animator->SetBool(IsBitingFlag, true);
        animator->SetTrigger(BiteTrigger);
    }
    Events::GameEvents::Announce(World(), [](Events::GameEventListener& l) { l.OnToothBite(); });
    const Kiln::Transform& transform = Transform();
    const Kiln::Vec3 start = transform.Position();
    const Kiln::Vec3 forward = transform.Forward();
    const float side = Random().Range(-FlightSideReach, FlightSideReach);
    const float lift = Random().Range(0.0f, FlightLift);

    Kiln::BezierSegment curve;
    curve.start = start;
    // The tooth leaves along its own forward direction, with a random sideways and upward shift
    // that spreads teeth flying to one part. The second control point lies one unit outside the
    // part, so the tooth comes in from outside rather than through the object; for a part at the
    // very centre it falls on the part itself.
    curve.control1 = start + forward + Kiln::Vec3{side, lift, 0};
    curve.control2 = target.partPosition + target.outward;
    curve.end = target.bitingPlace;
    // The tooth may be destroyed before the flight ends, so the callback holds a reference it can
    // test instead of a bare this.
    Kiln::Ref<Teeth> self{this};
    Systems<Kiln::TweenSystem>().MoveAlongCurve(
        Object(), curve, target.flightTime, FlightResolution,
        Kiln::TweenOptions().SetEase(Kiln::Ease::Linear).OnComplete([self] {
            if (Teeth* teeth = self.Get()) {
                teeth->_isReady = true;
            }
        }));
}

void Teeth::SetTargetWithBackForce(Kiln::SceneObject& targetPart) {
    _isReady = false;
    // Must come before ObjectCenter is asked below, so that the push leads away from the new
    // target's object and not the previous one's.
    SetTargetPart(&targetPart);
    if (Kiln::Animator* animator = _animator.Get()) {
        animator->SetTrigger(BiteTrigger);
    }
    Events::GameEvents::Announce(World(), [](Events::GameEventListener& l) { l.OnToothBite(); });
    const Kiln::Vec3 position = Transform().Position();
    // A unit vector, so its length is already at most 1; zero for a tooth standing at the centre.
    const Kiln::Vec3 away = DirectionOrZero(ObjectCenter(), position);
    Kiln::Ref<Teeth> self{this};
    Systems<Kiln::TweenSystem>().Move(Object(), position + away * BackForceDistance,
                                      BackForceTimeFactor * Settings().startObjectiveDelay,
                                      Kiln::TweenOptions().OnComplete([self] {
                                          if (Teeth* teeth = self.Get()) {
                                              teeth->_isReady = true;
                                          }
                                      }));
}

// Neither _isReady nor a running tween is touched, so a tooth that was ready starts gliding as
// soon as SetTargetPart gives it another part.
void Teeth::ClearTarget() {
    if (Kiln::Animator* animator = _animator.Get()) {
        animator->SetBool(IsBitingFlag, false);
    }
    SetTargetPart(nullptr);
}

} // namespace Varnholt::Gameplay
