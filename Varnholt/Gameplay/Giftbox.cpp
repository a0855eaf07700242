/*
 * Swaps the gift template reference for a live copy placed at the box, so that whoever reads
 * giftObject after creation reaches an object in the scene.
 */
#include "Varnholt/Gameplay/Giftbox.hpp"

#include "core/Space.hpp"

namespace Varnholt::Gameplay {

void Giftbox::OnCreate() {
    const Kiln::SceneObject* giftTemplate = giftObject.Get();
    if (!giftTemplate) {
        return; // nothing to hide inside
    }
    Kiln::SceneObject& gift = World().Copy(*giftTemplate, Transform().Parent());
    giftObject = &gift;
    gift.Transform().SetPosition(Transform().Position());
    gift.Transform().SetEulerAngles(giftRotation);
    gift.Transform().SetLocalScale({giftScale, giftScale, giftScale});
}

} // namespace Varnholt::Gameplay
