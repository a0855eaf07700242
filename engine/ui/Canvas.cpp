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
    // A zero, negative or non-finite side would turn the logarithms below infinite or NaN.
    if (!(reference.x > 0 && reference.y > 0) || !std::isfinite(reference.x) || !std::isfinite(reference.y)) {
        return 1;
    }
    const Vec2 screen = ScreenSize(World());
    const float match =
        std::isfinite(_matchWidthOrHeight) ? std::clamp(_matchWidthOrHeight, 0.0f, 1.0f) : 0.0f;
    // Blending logarithms makes opposite ratios cancel: width ratio 2 and height ratio 0.5 at
    // match 0.5 give logs 1 and -1, so the scale is 1, where a plain average gives 1.25.
    const float widthLog = std::log2(screen.x / reference.x);
    const float heightLog = std::log2(screen.y / reference.y);
    return std::exp2(widthLog + (heightLog - widthLog) * match);
}

// The screen's area clear of its insets (a notch, rounded corners): what is laid out on a root canvas
// stays inside it. The scale still follows the whole screen, so insets move panels but never resize them.
Kiln::Rect Canvas::AreaFor(float scale) const {
    const Screen screen = CurrentScreen(World());
    const ScreenInsets& insets = screen.Insets();
    const Vec2 low{insets.left, insets.bottom};
    const Vec2 high = screen.Size() - Vec2{insets.right, insets.top};
    return Kiln::Rect::FromMinMax(low / scale, high / scale);
}

Kiln::Rect Canvas::CanvasRect() const {
    return AreaFor(ScaleFactor());
}

void Canvas::PlaceOverScreen(float scale) {
    // Only changed values are written, so that a steady screen leaves the hierarchy's cached placements.
    Kiln::Transform& t = Transform();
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
    // False for a nested canvas, so if it later becomes a root, Refresh lays it out whatever
    // _laidOutRect still holds.
    _laidOut = IsRoot();
    if (_laidOut) {
        const float scale = ScaleFactor();
        PlaceOverScreen(scale);
        _laidOutRect = AreaFor(scale);
    }
    for (Kiln::Transform* child : Transform().Children()) {
        RectTransform::LayOutTree(child->Object());
    }
}

// Call on a root only: IsRoot is not checked here, and a nested canvas would be moved to the
// screen's origin.
void Canvas::Refresh() {
    const float scale = ScaleFactor();
    PlaceOverScreen(scale);
    if (!_laidOut || AreaFor(scale) != _laidOutRect) {
        Layout();
    }
}

void Canvas::OnCreate() {
    RectTransform::ForgetLookups(Object());
    Layout();
}

void Canvas::OnEnable() {
    if (UISystem* ui = World().System<UISystem>()) {
        ui->AddCanvas(*this);
    }
    Layout();
}

void Canvas::OnDestroy() {
    // What stood on this canvas follows whatever is above it at the next layout.
    if (UISystem* ui = World().System<UISystem>()) {
        ui->LayOutLater(Object());
    }
}

} // namespace Kiln
