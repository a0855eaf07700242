// The rectangle of a UI object, placed inside its parent's rectangle (a root canvas's area, or the
// parent's RectTransform) by anchors. All values are in the parent's units (canvas units below a root
// canvas); Rect() is in the object's own space around its pivot.
//
// - anchorMin and anchorMax are fractions of the parent's rectangle. Equal anchors pin the object to a
//   point; apart, they stretch it with the parent: its size is the anchors' span plus sizeDelta.
// - pivot is the fraction of the object's own rectangle that its position marks.
// - anchoredPosition is the pivot's offset from the anchor reference: the point at the pivot's fraction
//   between the two anchor points.
//
// The object's Transform local position is kept at anchor reference + anchoredPosition, so the Transform
// always says where the object is. Moves made through the Transform (a tween, code that sets the
// position in pixels) are taken into anchoredPosition at the next layout, and when the parent's
// rectangle changes (another screen shape) the object keeps its anchoredPosition and moves with its
// anchors. When a RectTransform is first laid out, an object that already stands away from its parent's
// origin (a copy made at a position, or one placed by code before the component was added) keeps its
// place; otherwise the declared anchoredPosition places it.
//
// Layout runs only when something it depends on changes: a setter here or on the canvas, the screen's
// size (the UI system compares each frame), a parent's layout, re-parenting (the UI system listens) and
// activation (OnEnable). Inactive subtrees are skipped and laid out when they become active. A move made
// only through the Transform needs no layout: the anchored position is read from where the object stands.
// The parent's RectTransform and Canvas are looked up once and kept while the parent stays the same.
#pragma once

#include "core/Types.hpp"
#include "scene/World.hpp"
#include "ui/Canvas.hpp"
#include "ui/Rect.hpp"

namespace Kiln {

class RectTransform : public Component {
public:
    static auto Fields() {
        using R = RectTransform;
        return FieldList(Field("anchorMin", &R::_anchorMin), Field("anchorMax", &R::_anchorMax),
                         Field("anchoredPosition", &R::_anchoredPosition), Field("sizeDelta", &R::_sizeDelta),
                         Field("pivot", &R::_pivot));
    }

    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 AnchoredPosition() const;
    Vec2 SizeDelta() const { return _sizeDelta; }
    Vec2 Pivot() const { return _pivot; }
    // Each setter lays out this object and its descendants at once.
    void SetAnchorMin(Vec2 anchor);
    void SetAnchorMax(Vec2 anchor);
    void SetAnchoredPosition(Vec2 position);
    void SetSizeDelta(Vec2 size);
    void SetPivot(Vec2 pivot);

    // The rectangle in the object's own space: its lower left corner is -pivot x size.
    Kiln::Rect Rect() const;
    // The rectangle on screen, in game pixels (the box around its corners).
    Kiln::Rect ScreenRect() const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;

    // Adopts any move made through the Transform, places the Transform, then lays out the descendants.
    void Layout();
    // Lays out every RectTransform in the active subtree of `object`, parents before children.
    static void LayOutTree(SceneObject& object);
    // Drops the kept lookups of `object` and its children (a Canvas or RectTransform came to `object`).
    static void ForgetLookups(SceneObject& object);

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void RefreshLookups() const;
    const Canvas* OwnCanvas() const;
    Kiln::Rect ParentRect() const;
    Vec2 AnchorReference(const Kiln::Rect& parent) const;
    Vec2 CurrentAnchoredPosition(Vec2 reference) const;
    bool DrivenByCanvas() const;

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _anchoredPosition{0, 0};
    Vec2 _sizeDelta{100, 100};
    Vec2 _pivot{0.5f, 0.5f};

    // Where the last layout put the Transform, and the anchor reference it used then.
    bool _placed = false;
    Vec2 _placedAt{0, 0};
    Vec2 _placedReference{0, 0};

    // Lookups kept for the parent they were made under (refreshed when the parent or a target changes).
    mutable bool _lookedUp = false;
    mutable const Kiln::Transform* _lookupParent = nullptr;
    mutable bool _hasOwnCanvas = false;
    mutable bool _hasParentCanvas = false;
    mutable bool _hasParentRect = false;
    mutable Ref<Canvas> _ownCanvas;
    mutable Ref<Canvas> _parentCanvas;
    mutable Ref<RectTransform> _parentRect;
};

} // namespace Kiln
