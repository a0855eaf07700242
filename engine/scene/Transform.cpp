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
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& rotation) {
    _localRotation = glm::normalize(rotation);
    MarkDirty();
}

void Transform::SetLocalEulerAngles(const Vec3& degrees) {
    SetLocalRotation(Space::FromEuler(degrees));
}

void Transform::SetLocalScale(const Vec3& scale) {
    _localScale = scale;
    MarkDirty();
}

Vec3 Transform::Position() const {
    Rebuild();
    return _worldPosition;
}

Quat Transform::Rotation() const {
    Rebuild();
    return _worldRotation;
}

Vec3 Transform::EulerAngles() const {
    return Space::ToEuler(Rotation());
}

Vec3 Transform::LossyScale() const {
    Rebuild();
    return _worldScale;
}

void Transform::SetPosition(const Vec3& position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quat& rotation) {
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * rotation : rotation);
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

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent || parent == this || (parent && parent->IsChildOf(*this))) {
        return;
    }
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
        const Vec3 parentScale = parent ? parent->LossyScale() : VecOne;
        _localScale = {parentScale.x != 0 ? scale.x / parentScale.x : scale.x,
                       parentScale.y != 0 ? scale.y / parentScale.y : scale.y,
                       parentScale.z != 0 ? scale.z / parentScale.z : scale.z};
    }
    MarkDirty();
    _owner->ParentChanged();
}

int Transform::SiblingIndex() const {
    if (!_parent) {
        return _owner->RootIndex();
    }
    const auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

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

void Transform::MarkDirty() {
    if (_dirty) {
        return; // descendants of a dirty transform are dirty already
    }
    _dirty = true;
    for (Transform* child : _children) {
        child->MarkDirty();
    }
}

void Transform::Rebuild() const {
    if (!_dirty) {
        return;
    }
    const Mat4 local =
        glm::scale(glm::translate(Mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation), _localScale);
    if (_parent) {
        _localToWorld = _parent->LocalToWorld() * local;
        _worldRotation = glm::normalize(_parent->_worldRotation * _localRotation);
        _worldScale = _parent->_worldScale * _localScale;
    } else {
        _localToWorld = local;
        _worldRotation = _localRotation;
        _worldScale = _localScale;
    }
    _worldPosition = Vec3(_localToWorld[3]);
    _inverseValid = false;
    _dirty = false;
}

void Transform::DetachFromParent() {
    if (!_parent) {
        return;
    }
    auto& siblings = _parent->_children;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    _parent = nullptr;
}

} // namespace Kiln
