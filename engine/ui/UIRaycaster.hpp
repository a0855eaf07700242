// Finds the UI objects under a screen point within one canvas: its own object and its descendants.
//
// An object is hit when it is active, has a RectTransform whose screen rectangle holds the point, and
// carries an enabled target: an Image or TextLabel with raycastTarget set, or a Button. Hits come topmost
// first: the reverse of draw order (see Canvas), so a later sibling comes before an earlier one and a
// child before its parent. Inactive objects hide their whole subtree.
#pragma once

#include "core/Types.hpp"
#include "scene/World.hpp"
#include "ui/UIRaycastHit.hpp"

#include <vector>

namespace Kiln {

class UIRaycaster : public Component {
public:
    // Replaces `results` with the hits under the point.
    void Raycast(Vec2 screenPoint, std::vector<UIRaycastHit>& results) const;

    // Appends the hits in the subtree of `root`, topmost first.
    static void RaycastTree(const SceneObject& root, Vec2 screenPoint, std::vector<UIRaycastHit>& results);
    static bool IsHitAt(const SceneObject& object, Vec2 screenPoint);
};

} // namespace Kiln
