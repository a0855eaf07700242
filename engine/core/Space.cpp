#include "core/Space.hpp"

#include <algorithm>
#include <cmath>

namespace Kiln::Space {
namespace {

// Below this squared length a direction or a blend has no usable direction.
constexpr float TinyLengthSq = 1e-12f;
// Below this squared sine, forward and up are treated as parallel.
constexpr float ParallelSinSq = 1e-8f;
// Below this cosine of pitch, yaw and roll turn about the same axis and only their sum is defined.
constexpr float GimbalCos = 1e-4f;
// Above this dot product the arc is so short that slerp's sine ratio loses precision; nlerp is exact enough.
constexpr float SlerpNearDot = 0.9995f;
constexpr float MinSmoothTime = 0.0001f;

float Rad(float degrees) {
    return glm::radians(degrees);
}
float Deg(float radians) {
    return glm::degrees(radians);
}

// A blend normalised, or the target when the blend is too short to give a direction.
Quat NormalisedOrTarget(const Quat& blend, const Quat& target) {
    const float lengthSq = glm::dot(blend, blend);
    if (!(lengthSq > TinyLengthSq)) {
        return glm::normalize(target); // glm gives the identity for a zero quaternion
    }
    return blend * (1.0f / std::sqrt(lengthSq));
}

// The up used when the requested one is unusable: world up, unless forward runs along it; then the
// result is a pure pitch of -90 (looking up, up turns to -Z) or +90 (looking down, up turns to +Z).
Vec3 FallbackUp(const Vec3& forward) {
    const Vec3 right = glm::cross(VecUp, forward);
    if (glm::dot(right, right) > ParallelSinSq) {
        return VecUp;
    }
    return forward.y > 0 ? -VecForward : VecForward;
}

float SmoothDampAxis(float current, float target, float& velocity, float omega, float deltaTime) {
    // Critically damped spring; the polynomial approximates exp(-omega * dt) closely for small steps.
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    return target + (change + temp) * decay;
}

} // namespace

Quat AngleAxis(float degrees, const Vec3& axis) {
    const float lengthSq = glm::dot(axis, axis);
    if (!(lengthSq > TinyLengthSq)) {
        return QuatIdentity;
    }
    return glm::angleAxis(Rad(degrees), axis * (1.0f / std::sqrt(lengthSq)));
}

Quat FromEuler(const Vec3& degrees) {
    return AngleAxis(degrees.y, VecUp) * AngleAxis(degrees.x, VecRight) * AngleAxis(degrees.z, VecForward);
}

Vec3 ToEuler(const Quat& rotation) {
    // R = Ry(yaw) Rx(pitch) Rz(roll), so forward = (cos p sin y, -sin p, cos p cos y),
    // right.y = sin r cos p and up.y = cos r cos p.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    const Vec3 right = m[0];
    const Vec3 up = m[1];
    const Vec3 forward = m[2];
    const float cosPitch = std::sqrt(forward.x * forward.x + forward.z * forward.z);
    const float pitch = std::atan2(-forward.y, cosPitch);
    float yaw = 0;
    float roll = 0;
    if (cosPitch > GimbalCos) {
        yaw = std::atan2(forward.x, forward.z);
        roll = std::atan2(right.y, up.y);
    } else {
        // Gimbal lock: put the whole turn into yaw. With roll 0, right = (cos y, 0, -sin y).
        yaw = std::atan2(-right.z, right.x);
    }
    return {WrapDegrees(Deg(pitch)), WrapDegrees(Deg(yaw)), WrapDegrees(Deg(roll))};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const float forwardSq = glm::dot(forward, forward);
    if (!(forwardSq > TinyLengthSq)) {
        return QuatIdentity;
    }
    const Vec3 f = forward * (1.0f / std::sqrt(forwardSq));
    const float upSq = glm::dot(up, up);
    Vec3 right = upSq > TinyLengthSq ? glm::cross(up * (1.0f / std::sqrt(upSq)), f) : VecZero;
    if (!(glm::dot(right, right) > ParallelSinSq)) {
        right = glm::cross(FallbackUp(f), f);
    }
    right = glm::normalize(right);
    const glm::mat3 basis(right, glm::cross(f, right), f);
    return glm::normalize(glm::quat_cast(basis));
}

Quat Nlerp(const Quat& from, const Quat& to, float t) {
    const Quat target = glm::dot(from, to) < 0 ? -to : to;
    const Quat blend = from * (1.0f - t) + target * t;
    return NormalisedOrTarget(blend, to);
}

Quat Slerp(const Quat& from, const Quat& to, float t) {
    float cosAngle = glm::dot(from, to);
    const Quat target = cosAngle < 0 ? -to : to;
    cosAngle = std::abs(cosAngle);
    if (cosAngle > SlerpNearDot) {
        return Nlerp(from, to, t);
    }
    const float angle = std::acos(cosAngle);
    const float invSin = 1.0f / std::sin(angle);
    const Quat blend =
        from * (std::sin((1.0f - t) * angle) * invSin) + target * (std::sin(t * angle) * invSin);
    return NormalisedOrTarget(blend, to);
}

Vec3 Forward(const Quat& rotation) {
    return rotation * VecForward;
}
Vec3 Right(const Quat& rotation) {
    return rotation * VecRight;
}
Vec3 Up(const Quat& rotation) {
    return rotation * VecUp;
}

float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) {
        wrapped += 360.0f;
    }
    // A tiny negative angle plus 360 can round up to 360 itself; + 0 turns -0 into 0.
    return wrapped >= 360.0f ? 0.0f : wrapped + 0.0f;
}

float DeltaAngle(float from, float to) {
    const float delta = WrapDegrees(to - from);
    return delta > 180.0f ? delta - 360.0f : delta;
}

float LerpAngle(float from, float to, float t) {
    return from + DeltaAngle(from, to) * t;
}

float MoveTowards(float current, float target, float maxDelta) {
    const float difference = target - current;
    if (std::abs(difference) <= maxDelta) {
        return target;
    }
    return current + (difference > 0 ? maxDelta : -maxDelta);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    const float omega = 2.0f / std::max(MinSmoothTime, smoothTime);
    return SmoothDampAxis(current, target, velocity, omega, deltaTime);
}

Vec3 SmoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime, float deltaTime) {
    const float omega = 2.0f / std::max(MinSmoothTime, smoothTime);
    Vec3 result;
    for (int axis = 0; axis < 3; ++axis) {
        result[axis] = SmoothDampAxis(current[axis], target[axis], velocity[axis], omega, deltaTime);
    }
    return result;
}

float AngleBetween(const Quat& a, const Quat& b) {
    // atan2 of the relative rotation keeps precision for small angles, where acos of a dot does not.
    const Quat relative = glm::conjugate(a) * b;
    const float sinHalf = glm::length(Vec3(relative.x, relative.y, relative.z));
    return Deg(2.0f * std::atan2(sinHalf, std::abs(relative.w)));
}

} // namespace Kiln::Space
