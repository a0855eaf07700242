/*
 * Keeps one text per visible trigger by marking and sweeping. Update clears the marks, Visit walks
 * the world and calls Show for the triggers it finds, Show marks an entry or creates it, and
 * whatever is still unmarked loses its text and its entry.
 */
#include "Varnholt/Tools/TriggerNames.hpp"

#include "Varnholt/Tools/EditorShapes.hpp"

#include "physics/Collider.hpp"
#include "ui/TextLabel.hpp"

#include <algorithm>

namespace Varnholt::Tools {

void TriggerNames::Update(Kiln::World& world) {
    for (Named& named : _named) {
        named.seen = false;
    }
    for (Kiln::SceneObject* root : world.Roots()) {
        Visit(*root, world);
    }
    // The texts go before the entries are erased, because the entry holds the reference needed to
    // destroy its text.
    for (Named& named : _named) {
        if (!named.seen && named.text) {
            world.Destroy(*named.text);
        }
    }
    std::erase_if(_named, [](const Named& named) { return !named.seen; });
}

void TriggerNames::Visit(Kiln::SceneObject& object, Kiln::World& world) {
    // Returning here also skips the children, so nothing below an inactive object or a template
    // gets a name.
    if (!object.ActiveInHierarchy() || object.IsTemplate()) {
        return;
    }
    if (const auto* collider = object.GetComponent<Kiln::Collider>();
        collider && collider->Enabled() && collider->isTrigger) {
        Show(object, collider->Bounds(), world);
    }
    for (Kiln::Transform* child : object.Transform().Children()) {
        Visit(child->Object(), world);
    }
}

void TriggerNames::Show(Kiln::SceneObject& trigger, const Kiln::Bounds& box, Kiln::World& world) {
    const Kiln::ObjectRef ref(&trigger);
    auto named = std::find_if(_named.begin(), _named.end(), [&](const Named& n) { return n.trigger == ref; });
    if (named == _named.end()) {
        Kiln::SceneObject& text = world.CreateObject("Trigger Name");
        auto& label = text.AddComponent<Kiln::TextLabel>();
        // The text is set only at creation, so a later change of the trigger's name is not
        // followed.
        label.SetText(trigger.Name());
        label.SetColor(EditorShapes::TriggerColor);
        label.SetFontSize(FontSize);
        named = _named.insert(_named.end(), {ref, Kiln::ObjectRef(&text)});
    }
    named->seen = true;
    // The text may have been destroyed elsewhere; the entry then stays marked but has nothing to
    // move.
    if (named->text) {
        named->text->Transform().SetPosition({box.center.x, box.Max().y + Above, box.Min().z});
    }
}

} // namespace Varnholt::Tools
