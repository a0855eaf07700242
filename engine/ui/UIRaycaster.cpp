/*
 * Collects the UI objects under a point by walking a subtree in draw order and then reversing what
 * was found. IsHitAt judges one object and can be asked on its own, so it checks the active state
 * again.
 */
#include "ui/UIRaycaster.hpp"

#include "ui/Button.hpp"
#include "ui/Image.hpp"
#include "ui/RectTransform.hpp"
#include "ui/TextLabel.hpp"

#include <algorithm>

namespace Kiln {
namespace {

// An enabled Button counts even when it is not interactable, so it still covers what lies below
// it.
bool HasTarget(const SceneObject& object) {
    if (const Image* image = object.GetComponent<Image>();
        image && image->Enabled() && image->RaycastTarget()) {
        return true;
    }
    if (const TextLabel* label = object.GetComponent<TextLabel>();
        label && label->Enabled() && label->RaycastTarget()) {
        return true;
    }
    const Button* button = object.GetComponent<Button>();
    return button && button->Enabled();
}

// Visits in draw order: the object, then its children in order.
void CollectInDrawOrder(const SceneObject& object, Vec2 point, std::vector<UIRaycastHit>& results) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    // A miss here does not end the walk, since a child may reach outside its parent's rectangle.
    if (UIRaycaster::IsHitAt(object, point)) {
        results.push_back({ObjectRef(&object), point});
    }
    for (const Transform* child : object.Transform().Children()) {
        CollectInDrawOrder(child->Object(), point, results);
    }
}

} // namespace

bool UIRaycaster::IsHitAt(const SceneObject& object, Vec2 screenPoint) {
    const RectTransform* rect = object.GetComponent<RectTransform>();
    return rect && object.ActiveInHierarchy() && HasTarget(object) && rect->ContainsScreenPoint(screenPoint);
}

void UIRaycaster::RaycastTree(const SceneObject& root, Vec2 screenPoint, std::vector<UIRaycastHit>& results) {
    const auto first = static_cast<std::ptrdiff_t>(results.size());
    CollectInDrawOrder(root, screenPoint, results);
    // Only the new tail is turned round: a list holding X that gains parent, child becomes X,
    // child, parent.
    std::reverse(results.begin() + first, results.end());
}

void UIRaycaster::Raycast(Vec2 screenPoint, std::vector<UIRaycastHit>& results) const {
    results.clear();
    RaycastTree(Object(), screenPoint, results);
}

} // namespace Kiln
