// The UI model: screen panels and widgets as data, drawn later by a backend and hit-tested here.
//
// A root canvas (a Canvas with no canvas above it) covers the screen. Its object sits at the screen's
// lower left corner with a uniform scale of ScaleFactor() game pixels per canvas unit, so the world
// position of every UI object below it is its screen position in pixels (z 0): a camera's
// world-to-screen result can be given to a UI object's Transform as it is, and a UI object's
// Transform().Position() is where it shows on screen.
//
// Layouts are written in canvas units for a reference resolution. The scale follows the real screen
// from it: matchWidthOrHeight 0 scales by the width ratio, 1 by the height ratio, and values between blend
// the two geometrically (0.5 gives the geometric mean), so one layout serves portrait and landscape.
// RectTransforms place their objects inside the canvas by anchors (see RectTransform).
//
// Draw order is hierarchy order: a parent before its children, earlier siblings before later ones, so
// later siblings are on top. Between root canvases a higher sortingOrder is on top.
#pragma once

#include "core/Types.hpp"
#include "scene/World.hpp"
#include "ui/Rect.hpp"

namespace Kiln {

class Canvas : public Component {
public:
    static auto Fields() {
        return FieldList(Field("referenceResolution", &Canvas::_referenceResolution),
                         Field("matchWidthOrHeight", &Canvas::_matchWidthOrHeight),
                         Field("sortingOrder", &Canvas::_sortingOrder));
    }

    Vec2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(Vec2 resolution);
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }

    bool IsRoot() const;
    // Game pixels per canvas unit for the current screen; a nested canvas takes its root's. A reference
    // side that is not above zero (or not finite) counts as a scale of 1.
    float ScaleFactor() const;
    // The root canvas's area in its own units: the screen within its insets (see Screen), over the scale.
    Kiln::Rect CanvasRect() const;

    // Places a root canvas over the screen, then every active RectTransform below it. Run when created,
    // enabled, and when the canvas's settings change.
    void Layout();
    // Run by the UI system each frame for an active root canvas: places it over the screen, and lays out
    // below it only when its area differs from the last layout's (the screen changed).
    void Refresh();

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void PlaceOverScreen(float scale);
    Kiln::Rect AreaFor(float scale) const;

    Vec2 _referenceResolution{1080, 1920};
    float _matchWidthOrHeight = 0;
    int _sortingOrder = 0;

    bool _laidOut = false; // as a root canvas, over an area of _laidOutRect
    Kiln::Rect _laidOutRect;
};

} // namespace Kiln
