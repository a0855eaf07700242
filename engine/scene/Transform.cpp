/*
 * Derives world placement from local values on demand. Setters write a local value and pass stale
 * bits down the children through MarkStale; getters pull the caches they need back up to date,
 * going up the parents as far as something is stale. Position, rotation with scale, and matrix
 * each have a bit, and the inverse matrix has a flag that Rebuild resets. Code that writes local
 * values directly has to leave the matching bits set, as SetParent does by staling everything at
 * its end. A change of parent is also passed to the owner, which keeps roots and activation in
 * step.
 */
#include "scene/Transform.hpp"

#include "core/Space.hpp"
#include "scene/SceneObject.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

namespace Kiln {

Vec3 Transform::LocalEulerAngles() const {
    return Space::ToEuler(_localRotation);
}

void Transform::SetLocalPosition(const Vec3& position) {
    _localPosition = position;
    MarkStale(StalePosition | StaleMatrix);
}

void Transform::SetLocalRotation(const Quat& rotation) {
    _localRotation = glm::normalize(rotation);
    MarkStale(StaleRotation | StaleMatrix);
}

void Transform::SetLocalEulerAngles(const Vec3& degrees) {
    SetLocalRotation(Space::FromEuler(degrees));
}

// World scale shares a cache and a stale bit with world rotation, so a scale change stales that
// pair although the rotation itself stays the same.
void Transform::SetLocalScale(const Vec3& scale) {
    _localScale = scale;
    MarkStale(StaleRotation | StaleMatrix);
}

Vec3 Transform::Position() const {
    UpdatePosition();
    return _worldPosition;
}

Quat Transform::Rotation() const {
    UpdateRotation();
    return _worldRotation;
}

Vec3 Transform::EulerAngles() const {
    return Space::ToEuler(Rotation());
}

// Multiplies the scales along the parents axis by axis and ignores the turns between them. Under a
// parent scaled (2, 1, 1), a child turned 90 degrees about z reads (2, 1, 1), although its matrix
// stretches its local y axis, not its x axis.
Vec3 Transform::LossyScale() const {
    UpdateRotation();
    return _worldScale;
}

void Transform::SetPosition(const Vec3& position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

Quat Transform::LocalRotationFor(const Quat& rotation) const {
    return _parent ? glm::inverse(_parent->Rotation()) * rotation : rotation;
}

void Transform::SetRotation(const Quat& rotation) {
    SetLocalRotation(LocalRotationFor(rotation));
}

void Transform::SetEulerAngles(const Vec3& degrees) {
    SetRotation(Space::FromEuler(degrees));
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vec3 Transform::Forward() const {
    return Space::Forward(Rotation());
}
Vec3 Transform::Right() const {
    return Space::Right(Rotation());
}
Vec3 Transform::Up() const {
    return Space::Up(Rotation());
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& up) {
    const Vec3 direction = worldPoint - Position();
    // Compares the squared length: a point closer than about 0.000001 units gives no usable
    // direction, and the rotation stays as it was.
    if (glm::dot(direction, direction) < 1e-12f) {
        return;
    }
    SetRotation(Space::LookRotation(direction, up));
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(LocalToWorld() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(WorldToLocal() * Vec4(world, 1.0f));
}

const Mat4& Transform::WorldToLocal() const {
    Rebuild();
    if (!_inverseValid) {
        _worldToLocal = glm::inverse(_localToWorld);
        _inverseValid = true;
    }
    return _worldToLocal;
}

Vec3 Transform::TransformDirection(const Vec3& local) const {
    return Rotation() * local;
}

Vec3 Transform::InverseTransformDirection(const Vec3& world) const {
    return glm::inverse(Rotation()) * world;
}

const Mat4& Transform::LocalToWorld() const {
    Rebuild();
    return _localToWorld;
}

std::uint64_t Transform::PlacementStamp() const {
    // Read with the matrix up to date, so that the next change that stales it moves the stamp.
    Rebuild();
    return _placementStamp;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // A parent from the object's own subtree would close a loop, and the walks up the parents in
    // IsChildOf and Root would not end.
    if (parent == _parent || parent == this || (parent && parent->IsChildOf(*this))) {
        return;
    }
    // Read before the link changes: afterwards these values would be derived from the new parent.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = LossyScale();
    DetachFromParent();
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
    }
    if (worldPositionStays) {
        _localPosition = parent ? parent->InverseTransformPoint(position) : position;
        _localRotation = parent ? glm::normalize(glm::inverse(parent->Rotation()) * rotation) : rotation;
        // Dividing by the parent's scale undoes the product in UpdateRotation: world scale 4 under
        // a parent of scale 2 becomes local scale 2. On an axis where the parent's scale is 0 the
        // world scale is taken over undivided.
        const Vec3 parentScale = parent ? parent->LossyScale() : VecOne;
        _localScale = {parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                       parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                       parentScale.z != 0 ? scale.z / parentScale.z : scale.z};
    }
    MarkStale(StaleAll);
    _owner->ParentChanged();
}

int Transform::SiblingIndex() const {
    if (!_parent) {
        return _owner->RootIndex();
    }
    const auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// The index is the place in the finished list, because the object is taken out before the index is
// clamped. With children A, B, C, moving A to 2 gives B, C, A; a larger index gives the same and a
// negative one puts it first. A root stays where it is.
void Transform::SetSiblingIndex(int index) {
    if (!_parent) {
        return;
    }
    auto& siblings = _parent->_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    const auto clamped =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(index, 0)), 0, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(clamped), this);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent) {
        t = t->_parent;
    }
    return t;
}

void Transform::MarkStale(std::uint8_t own) {
    // Below a stale matrix every position and matrix is stale already, and below a stale rotation every
    // rotation: a cache below is only ever rebuilt after the ones above it.
    if ((_stale & own) == own) {
        return;
    }
    // The stamp moves once per rebuild, not once per change: at stamp 1 with a fresh matrix, two
    // moves in a row leave it at 2, since nobody read the matrix between them.
    if (!(_stale & StaleMatrix)) {
        ++_placementStamp;
    }
    _stale |= own;
    // Below, positions and matrices follow any change; rotations and scales follow only theirs.
    const auto below = static_cast<std::uint8_t>(own | StalePosition | StaleMatrix);
    for (Transform* child : _children) {
        child->MarkStale(below);
    }
}

// Needs the parent's matrix but not the object's own; asking for the former rebuilds stale
// ancestors from the top down.
void Transform::UpdatePosition() const {
    if (!(_stale & StalePosition)) {
        return;
    }
    // The same sums as the last column of the full matrix product (see Rebuild).
    const Vec3& p = _localPosition;
    if (_parent) {
        const Mat4& m = _parent->LocalToWorld();
        _worldPosition = Vec3(m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3]);
    } else {
        _worldPosition = p;
    }
    _stale &= static_cast<std::uint8_t>(~StalePosition);
}

void Transform::UpdateRotation() const {
    if (!(_stale & StaleRotation)) {
        return;
    }
    if (_parent) {
        _parent->UpdateRotation();
        // Normalizing at each level keeps rounding errors from growing along a deep hierarchy.
        _worldRotation = glm::normalize(_parent->_worldRotation * _localRotation);
        _worldScale = _parent->_worldScale * _localScale;
    } else {
        _worldRotation = _localRotation;
        _worldScale = _localScale;
    }
    _stale &= static_cast<std::uint8_t>(~StaleRotation);
}

void Transform::Rebuild() const {
    if (!(_stale & StaleMatrix)) {
        return;
    }
    UpdatePosition();
    UpdateRotation();
    // The local matrix is translation * rotation * scale. Both it and the parent's matrix keep a bottom
    // row of (0, 0, 0, 1), so the product is built column by column, leaving out the terms that
    // multiply by those zeros; the remaining sums run in the same order as in a full 4x4 product.
    const glm::mat3 turn = glm::mat3_cast(_localRotation);
    // The columns of the turn are the rotated axes; scaling each one gives rotation * scale
    // without a further matrix product.
    const Vec3 x = turn[0] * _localScale.x;
    const Vec3 y = turn[1] * _localScale.y;
    const Vec3 z = turn[2] * _localScale.z;
    if (_parent) {
        const Mat4& m = _parent->LocalToWorld();
        _localToWorld[0] = m[0] * x.x + m[1] * x.y + m[2] * x.z;
        _localToWorld[1] = m[0] * y.x + m[1] * y.y + m[2] * y.z;
        _localToWorld[2] = m[0] * z.x + m[1] * z.y + m[2] * z.z;
    } else {
        _localToWorld[0] = Vec4(x, 0.0f);
        _localToWorld[1] = Vec4(y, 0.0f);
        _localToWorld[2] = Vec4(z, 0.0f);
    }
    _localToWorld[3] = Vec4(_worldPosition, 1.0f);
    _inverseValid = false;
    _stale &= static_cast<std::uint8_t>(~StaleMatrix);
}

// Leaves the caches alone and tells nobody: SetParent stales and notifies afterwards, and
// World::DestroyNow is about to release the object.
void Transform::DetachFromParent() {
    if (!_parent) {
        return;
    }
    auto& siblings = _parent->_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    _parent = nullptr;
}

} // namespace Kiln
