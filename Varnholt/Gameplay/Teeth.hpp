// One tooth of the runner's stack. In the stack it only idles; at an objective it is handed a part of
// the breakable object, flies there along a curved path, and then hovers at its biting place just
// outside the part, turned towards it, following the part as the objective re-aims it.
//
// The biting place lies on the line from the breakable object's centre through the part, half a
// configured bite offset (scaled by the object's root scale) beyond the part, so teeth ring the object
// from outside. It is recomputed every frame, because parts and teeth move.
//
// States: idle in the stack (no target; moved by the stack), flying (target set, IsReady false; moved by
// a tween, only turned here), biting (IsReady true; turned and pulled to the biting place here), target
// gone (the part was destroyed; nothing moves it). Targets are held as references, so a destroyed part
// reads as none.
#pragma once

#include "animation/AnimatorParameterId.hpp"
#include "core/Types.hpp"
#include "runtime/Behaviour.hpp"

#include <string_view>

namespace Kiln {
class Animator;
} // namespace Kiln

namespace Varnholt::Gameplay {

class FracturedObject;

class Teeth : public Kiln::Behaviour {
public:
    static constexpr std::string_view TypeName = "Teeth";
    static constexpr Kiln::AnimatorParameterId BiteTrigger{"Bite"};
    static constexpr Kiln::AnimatorParameterId IsBitingFlag{"IsBiting"};
    static constexpr Kiln::AnimatorParameterId IdleTimeNumber{"IdleTime"};
    static constexpr float IdleSpeed = 1.5f;       // idle phases per second
    static constexpr float TurnSpeed = 3.0f;       // fraction of the turn per second
    static constexpr float FlightSideReach = 4.0f; // first control point: up to this far sideways
    static constexpr float FlightLift = 6.0f;      // and up to this high
    static constexpr int FlightResolution = 10;
    static constexpr float BackForceDistance = 3.0f;
    static constexpr float BackForceTimeFactor = 0.75f; // of the objective delay

    // The part this tooth bites, or null (also once the part has been destroyed).
    Kiln::SceneObject* TargetPart() const { return _targetPart.Get(); }
    // A live part also fixes the breakable object the biting place is measured against.
    void SetTargetPart(Kiln::SceneObject* targetPart);
    bool IsReady() const { return _isReady; }
    void SetIsReady(bool isReady) { _isReady = isReady; }

    // What a flight to a part needs of the part alone: worked out once per part at a takeover and shared
    // by every tooth sent there, since a whole stack takes off in one frame.
    struct FlightTarget {
        Kiln::SceneObject* part = nullptr;
        FracturedObject* broken = nullptr;
        Kiln::ObjectRef partRef; // part and broken as the tooth holds them
        Kiln::Ref<FracturedObject> brokenRef;
        Kiln::Vec3 partPosition{0};
        Kiln::Vec3 outward{0}; // from the breakable object's centre through the part
        Kiln::Vec3 bitingPlace{0};
        float flightTime = 0; // the objective delay
    };
    static FlightTarget FlightTargetOf(Kiln::SceneObject& targetPart);

    // The flight at a takeover: a curved path to the part's biting place over the objective delay.
    void SetTargetWithBezierPath(Kiln::SceneObject& targetPart);
    void SetTargetWithBezierPath(const FlightTarget& target);
    // The push-back when a gift box opens: 3 units outward from the new object's centre, then the
    // per-frame approach carries the tooth to its new part.
    void SetTargetWithBackForce(Kiln::SceneObject& targetPart);
    // Lets go of the target; the stack moves the tooth from then on.
    void ClearTarget();

    float IdleTime() const { return _idleTime; }
    FracturedObject* BrokenObject() const;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnAfterFrame() override;

private:
    void AdvanceIdle(float deltaTime);
    void SetTarget(Kiln::SceneObject* targetPart, FracturedObject* broken);
    // The same from references already made (a takeover makes them once per part).
    void SetTarget(const Kiln::SceneObject* targetPart, const Kiln::ObjectRef& partRef,
                   const Kiln::Ref<FracturedObject>& brokenRef);
    // The biting place of the current target (see the top of this file).
    Kiln::Vec3 GetPartBehindPosition() const;
    Kiln::Vec3 BitingPlace(const Kiln::Vec3& partPosition) const;
    static Kiln::Vec3 BitingPlace(const FracturedObject* broken, const Kiln::Vec3& partPosition);
    Kiln::Vec3 ObjectCenter() const;

    Kiln::Ref<Kiln::Animator> _animator;
    Kiln::Ref<FracturedObject> _fracturedObject;
    Kiln::ObjectRef _targetPart;
    float _idleTime = 0;
    bool _isReady = false;
};

} // namespace Varnholt::Gameplay
