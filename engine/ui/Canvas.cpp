#include "ui/Canvas.hpp"

#include "render/ScreenSize.hpp"
#include "ui/RectTransform.hpp"
#include "ui/UISystem.hpp"

#include <algorithm>
#include <cmath>

namespace Kiln {

void Canvas::SetReferenceResolution(Vec2 resolution) {
    _referenceResolution = resolution;
    Layout();
}

void Canvas::SetMatchWidthOrHeight(float match) {
    _matchWidthOrHeight = match;
    Layout();
}

bool Canvas::IsRoot() const {
    const SceneObject* parent = Object().Parent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

float Canvas::ScaleFactor() const {
    if (!IsRoot()) {
        return Object().Parent()->GetComponentInParent<Canvas>()->ScaleFactor();
    }
    const Vec2 reference = _referenceResolution;
    if (!(reference.x > 0 && reference.y > 0) || !std::isfinite(reference.x) || !std::isfinite(reference.y)) {
        return 1;
    }
    const Vec2 screen = ScreenSize(World());
    const float match =
        std::isfinite(_matchWidthOrHeight) ? std::clamp(_matchWidthOrHeight, 0.0f, 1.0f) : 0.0f;
    const float widthLog = std::log2(screen.x / reference.x);
    const float heightLog = std::log2(screen.y / reference.y);
    return std::exp2(widthLog + (heightLog - widthLog) * match);
}

Kiln::Rect Canvas::CanvasRect() const {
    const Vec2 size = ScreenSize(World()) / ScaleFactor();
    return {0, 0, size.x, size.y};
}

void Canvas::PlaceOverScreen() {
    // Only changed values are written, so that a steady screen leaves the hierarchy's cached placements.
    Kiln::Transform& t = Transform();
    const float scale = ScaleFactor();
    if (t.Position() != Vec3{0, 0, 0}) {
        t.SetPosition({0, 0, 0});
    }
    if (t.Rotation() != QuatIdentity) {
        t.SetRotation(QuatIdentity);
    }
    if (t.LocalScale() != Vec3{scale, scale, 1}) {
        t.SetLocalScale({scale, scale, 1});
    }
}

void Canvas::Layout() {
    if (IsRoot()) {
        PlaceOverScreen();
    }
    for (Kiln::Transform* child : Transform().Children()) {
        RectTransform::LayOutTree(child->Object());
    }
}

void Canvas::OnCreate() {
    Layout();
}

void Canvas::OnEnable() {
    if (UISystem* ui = World().System<UISystem>()) {
        ui->AddCanvas(*this);
    }
}

} // namespace Kiln
