// A scene object's placement: local position, rotation and scale relative to its parent, and the
// hierarchy itself (parent and ordered children). World values are derived and cached; a change to a
// local value marks the transform and its descendants dirty, and the world values are rebuilt on the
// next read. World position, world rotation and scale, and the matrices are three caches, each rebuilt
// only when it is read: a moved parent leaves its children's rotation and scale valid, a turned object
// keeps its own world position, and a position is found without building the object's own matrix.
// Angles are degrees; Euler angles read back in [0, 360).
#pragma once

#include "core/Types.hpp"

#include <cstdint>

#include <vector>

namespace Kiln {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Object() const { return *_owner; }

    const Vec3& LocalPosition() const { return _localPosition; }
    const Quat& LocalRotation() const { return _localRotation; }
    const Vec3& LocalScale() const { return _localScale; }
    Vec3 LocalEulerAngles() const;
    void SetLocalPosition(const Vec3& position);
    void SetLocalRotation(const Quat& rotation);
    void SetLocalEulerAngles(const Vec3& degrees);
    void SetLocalScale(const Vec3& scale);

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 EulerAngles() const;
    Vec3 LossyScale() const;
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    // What SetRotation hands to SetLocalRotation for a world rotation: it depends on the parent's world
    // rotation alone, so objects under one parent may share it.
    Quat LocalRotationFor(const Quat& rotation) const;
    void SetEulerAngles(const Vec3& degrees);
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);

    Vec3 Forward() const;
    Vec3 Right() const;
    Vec3 Up() const;
    void LookAt(const Vec3& worldPoint, const Vec3& up = VecUp);

    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const;
    Vec3 InverseTransformDirection(const Vec3& world) const;
    const Mat4& LocalToWorld() const;
    // A number that moves on whenever the world matrix may have changed (this object or an ancestor
    // moved, turned, scaled or re-parented): two equal stamps mean the same LocalToWorld, so a value
    // derived from it can be kept until the stamp moves.
    std::uint64_t PlacementStamp() const;

    Transform* Parent() const { return _parent; }
    // Re-parents; with worldPositionStays the world placement is kept, otherwise the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* Child(int index) const { return _children.at(static_cast<std::size_t>(index)); }
    const std::vector<Transform*>& Children() const { return _children; }
    // Makes room for `count` children, so that parenting that many here allocates nothing.
    void ReserveChildren(int count) { _children.reserve(static_cast<std::size_t>(count > 0 ? count : 0)); }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsChildOf(const Transform& ancestor) const; // true for itself too
    Transform* Root();

private:
    friend class World;
    // Which caches are stale. A changed position stales the object's position and matrix, a changed
    // rotation or scale its rotation and matrix; below the object, positions and matrices go stale too.
    enum Stale : std::uint8_t { StalePosition = 1, StaleRotation = 2, StaleMatrix = 4, StaleAll = 7 };
    void MarkStale(std::uint8_t own);
    void UpdatePosition() const;
    void UpdateRotation() const; // world rotation and scale
    void Rebuild() const;        // the matrix, after position and rotation
    const Mat4& WorldToLocal() const;
    void DetachFromParent();

    SceneObject* _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;

    Vec3 _localPosition{0, 0, 0};
    Quat _localRotation{1, 0, 0, 0};
    Vec3 _localScale{1, 1, 1};

    mutable std::uint8_t _stale = StaleAll;
    std::uint64_t _placementStamp = 1; // moves on as the matrix goes stale
    mutable Vec3 _worldPosition{0, 0, 0};
    mutable Quat _worldRotation{1, 0, 0, 0};
    mutable Vec3 _worldScale{1, 1, 1};
    mutable Mat4 _localToWorld{1.0f};
    mutable Mat4 _worldToLocal{1.0f}; // computed on first need after each rebuild
    mutable bool _inverseValid = false;
};

} // namespace Kiln
