#include "Varnholt/Tools/PreviewLabels.hpp"

#include "render/SpriteRenderer.hpp"
#include "ui/Canvas.hpp"
#include "ui/TextLabel.hpp"

namespace Varnholt::Tools {

namespace {

// The outermost label of each branch: its children (a badge's count) grow and turn with it.
void Enlarge(Kiln::SceneObject& object, float pitchDegrees) {
    if (object.GetComponent<Kiln::Canvas>()) {
        return;
    }
    if (object.GetComponent<Kiln::TextLabel>() || object.GetComponent<Kiln::SpriteRenderer>()) {
        object.Transform().SetLocalScale(object.Transform().LocalScale() * PreviewLabels::Scale);
        object.Transform().SetEulerAngles({pitchDegrees, 0, 0}); // as the camera is turned
        return;
    }
    for (Kiln::Transform* child : object.Transform().Children()) {
        Enlarge(child->Object(), pitchDegrees);
    }
}

} // namespace

void PreviewLabels::MakeReadable(Kiln::World& world, float pitchDegrees) {
    for (Kiln::SceneObject* root : world.Roots()) {
        Enlarge(*root, pitchDegrees);
    }
}

} // namespace Varnholt::Tools
