/*
 * Places UI objects inside their parent's rectangle and works out where they are. A layout finds
 * the anchor reference from the parent's rectangle, settles the anchored position, writes the
 * Transform and goes on to the descendants. Rect() takes nothing from the Transform: it climbs
 * through ParentRect() until a root canvas ends the chain, or an object with neither canvas nor
 * RectTransform above it. The record of the last placement, shared by Layout and the getters,
 * tells a move made through the Transform from a change of the parent's rectangle.
 */
#include "ui/RectTransform.hpp"

#include "ui/Canvas.hpp"
#include "ui/UISystem.hpp"

#include <glm/common.hpp>

namespace Kiln {

// The three flags remember which targets were found, so an empty Ref counts as gone only if it
// once held something; an object that never had a canvas is not looked up again each time. A
// component added later is not noticed here, which is why ForgetLookups exists.
void RectTransform::RefreshLookups() const {
    const Kiln::Transform* parent = Transform().Parent();
    const bool targetGone = (_hasOwnCanvas && !_ownCanvas) || (_hasParentCanvas && !_parentCanvas) ||
                            (_hasParentRect && !_parentRect);
    if (_lookedUp && parent == _lookupParent && !targetGone) {
        return;
    }
    _lookedUp = true;
    _lookupParent = parent;
    _ownCanvas = GetComponent<Canvas>();
    _parentCanvas = parent ? parent->Object().GetComponent<Canvas>() : nullptr;
    _parentRect = parent ? parent->Object().GetComponent<RectTransform>() : nullptr;
    _hasOwnCanvas = static_cast<bool>(_ownCanvas);
    _hasParentCanvas = static_cast<bool>(_parentCanvas);
    _hasParentRect = static_cast<bool>(_parentRect);
}

const Canvas* RectTransform::OwnCanvas() const {
    RefreshLookups();
    return _ownCanvas.Get();
}

bool RectTransform::DrivenByCanvas() const {
    const Canvas* canvas = OwnCanvas();
    return canvas && canvas->IsRoot();
}

// A root canvas on the parent wins over the parent's RectTransform, while a nested canvas falls
// through to it. With neither, the rectangle is zero at the origin, so the anchors add nothing and
// sizeDelta alone gives the size.
Kiln::Rect RectTransform::ParentRect() const {
    RefreshLookups();
    if (const Canvas* canvas = _parentCanvas.Get(); canvas && canvas->IsRoot()) {
        return canvas->CanvasRect();
    }
    if (const RectTransform* rect = _parentRect.Get()) {
        return rect->Rect();
    }
    return {};
}

// For a parent from (-400, -300) with size 800 x 600, anchors (0, 0) and (1, 1) and pivot (0, 0.5)
// give the reference (-400, 0).
Vec2 RectTransform::AnchorReference(const Kiln::Rect& parent) const {
    const Vec2 low = parent.Min() + parent.Size() * _anchorMin;
    const Vec2 high = parent.Min() + parent.Size() * _anchorMax;
    return low + (high - low) * _pivot;
}

// A moved object is measured from the reference of its last layout, not the present one, so a
// parent resized meanwhile is not mistaken for a move. Placed at 110 (reference 100, offset 10)
// and then moved to 130, it has offset 30; if the reference is now 200, Layout puts it at 230.
Vec2 RectTransform::CurrentAnchoredPosition(Vec2 reference) const {
    const Vec2 local{Transform().LocalPosition()};
    if (_placed) {
        return local == _placedAt ? _anchoredPosition : local - _placedReference;
    }
    return local == Vec2{0, 0} ? _anchoredPosition : local - reference;
}

Vec2 RectTransform::AnchoredPosition() const {
    return CurrentAnchoredPosition(AnchorReference(ParentRect()));
}

// With a parent 800 wide, anchors 0 and 1, sizeDelta -20 and pivot 0.5, the width is 780 and x is
// -390.
Kiln::Rect RectTransform::Rect() const {
    if (DrivenByCanvas()) {
        return OwnCanvas()->CanvasRect();
    }
    const Kiln::Rect parent = ParentRect();
    const Vec2 span = parent.Size() * (_anchorMax - _anchorMin);
    const Vec2 size = span + _sizeDelta;
    const Vec2 min = -_pivot * size;
    return {min.x, min.y, size.x, size.y};
}

Kiln::Rect RectTransform::ScreenRect() const {
    const Kiln::Rect local = Rect();
    const Kiln::Transform& t = Transform();
    Vec2 low{0, 0};
    Vec2 high{0, 0};
    // Bit 0 of the corner picks the right edge, bit 1 the upper one. All four are needed because a
    // rotated object can have its extremes at any corner.
    for (int corner = 0; corner < 4; ++corner) {
        const Vec2 point{corner & 1 ? local.x + local.width : local.x,
                         corner & 2 ? local.y + local.height : local.y};
        const Vec2 screen{t.TransformPoint({point, 0})};
        low = corner == 0 ? screen : glm::min(low, screen);
        high = corner == 0 ? screen : glm::max(high, screen);
    }
    return Kiln::Rect::FromMinMax(low, high);
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const {
    const Kiln::Transform& t = Transform();
    const Vec3 local = t.InverseTransformPoint({screenPoint, t.Position().z});
    return Rect().Contains(Vec2{local});
}

void RectTransform::Layout() {
    // An object with a root canvas of its own is not placed here; only its descendants are laid
    // out.
    if (!DrivenByCanvas()) {
        const Vec2 reference = AnchorReference(ParentRect());
        _anchoredPosition = CurrentAnchoredPosition(reference);
        const Vec3 local = Transform().LocalPosition();
        const Vec2 target = reference + _anchoredPosition;
        if (Vec2{local} != target) {
            Transform().SetLocalPosition({target, local.z});
        }
        _placed = true;
        _placedAt = target;
        _placedReference = reference;
    }
    for (Kiln::Transform* child : Transform().Children()) {
        LayOutTree(child->Object());
    }
}

void RectTransform::LayOutTree(SceneObject& object) {
    if (!object.ActiveInHierarchy()) {
        return; // laid out when it becomes active
    }
    // Layout goes on to the descendants itself, so the walk stops here. Objects without a
    // RectTransform are passed through to reach those deeper down.
    if (RectTransform* rect = object.GetComponent<RectTransform>()) {
        rect->Layout();
        return;
    }
    for (Kiln::Transform* child : object.Transform().Children()) {
        LayOutTree(child->Object());
    }
}

// The children are included because their kept parent canvas and parent rectangle are looked up on
// this object.
void RectTransform::ForgetLookups(SceneObject& object) {
    if (RectTransform* rect = object.GetComponent<RectTransform>()) {
        rect->_lookedUp = false;
    }
    for (Kiln::Transform* child : object.Transform().Children()) {
        if (RectTransform* rect = child->Object().GetComponent<RectTransform>()) {
            rect->_lookedUp = false;
        }
    }
}

void RectTransform::OnCreate() {
    ForgetLookups(Object());
    Layout();
}

void RectTransform::OnEnable() {
    Layout();
}

void RectTransform::OnDestroy() {
    // The children now stand in whatever is above; they follow it at the next layout.
    if (UISystem* ui = World().System<UISystem>()) {
        ui->LayOutLater(Object());
    }
}

// Once placed, the object keeps its offset while the reference moves. In a parent from -400 to 400
// with pivot 0.5, taking anchorMin.x from 0.5 to 0 moves the reference from 0 to -200, so an
// object at 10 goes to -190.
void RectTransform::SetAnchorMin(Vec2 anchor) {
    _anchoredPosition = AnchoredPosition();
    _anchorMin = anchor;
    Layout();
}

void RectTransform::SetAnchorMax(Vec2 anchor) {
    _anchoredPosition = AnchoredPosition();
    _anchorMax = anchor;
    Layout();
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    _anchoredPosition = position;
    _placed = true; // what was set wins over where the Transform stands
    // With the present spot recorded as the last placement, CurrentAnchoredPosition sees no move
    // and returns the value just set.
    _placedAt = Vec2{Transform().LocalPosition()};
    Layout();
}

void RectTransform::SetSizeDelta(Vec2 size) {
    _anchoredPosition = AnchoredPosition();
    _sizeDelta = size;
    Layout();
}

// With equal anchors the reference does not depend on the pivot, so the Transform stays and the
// rectangle shifts around it.
void RectTransform::SetPivot(Vec2 pivot) {
    _anchoredPosition = AnchoredPosition();
    _pivot = pivot;
    Layout();
}

} // namespace Kiln
