/*
 * Plays animation track values onto one scene object and undoes them. Capture must come first,
 * since Apply multiplies scale and tint by the rest it stored, and Restore goes back through Apply
 * with neutral values. The drawn component is looked up again on each call, not kept.
 */
#include "animation/AnimatedTarget.hpp"

#include "render/Renderer.hpp"
#include "render/SpriteRenderer.hpp"
#include "ui/Image.hpp"
#include "ui/TextLabel.hpp"

namespace Kiln {
namespace {

// The component whose colour and switch a tint and a visibility act on.
Component* DrawnComponent(const SceneObject& object) {
    if (auto* sprite = object.GetComponent<SpriteRenderer>()) {
        return sprite;
    }
    if (auto* renderer = object.GetComponent<Renderer>()) {
        return renderer;
    }
    if (auto* label = object.GetComponent<TextLabel>()) {
        return label;
    }
    return object.GetComponent<Image>();
}

Color ColorOf(Component& drawn) {
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(&drawn)) {
        return sprite->Color();
    }
    if (auto* renderer = dynamic_cast<Renderer*>(&drawn)) {
        return renderer->GetMaterial().color;
    }
    if (auto* label = dynamic_cast<TextLabel*>(&drawn)) {
        return label->Color();
    }
    // The unchecked cast relies on DrawnComponent returning only these four kinds; a new kind
    // needs its own branch here and in SetColorOf.
    return static_cast<Image&>(drawn).Color();
}

void SetColorOf(Component& drawn, const Color& color) {
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(&drawn)) {
        sprite->SetColor(color);
    } else if (auto* renderer = dynamic_cast<Renderer*>(&drawn)) {
        renderer->GetMaterial().color = color;
    } else if (auto* label = dynamic_cast<TextLabel*>(&drawn)) {
        label->SetColor(color);
    } else {
        static_cast<Image&>(drawn).SetColor(color);
    }
}

} // namespace

void AnimatedTarget::Capture(SceneObject& object) {
    _object = &object;
    _restScale = object.Transform().LocalScale();
    if (Component* drawn = DrawnComponent(object)) {
        _restTint = ColorOf(*drawn);
        _restVisible = drawn->Enabled();
    }
}

void AnimatedTarget::Apply(AnimationTrack::Property property, const Vec4& value) const {
    SceneObject* object = _object.Get();
    if (!object) {
        return;
    }
    if (property == AnimationTrack::Property::Scale) {
        // Starting from the rest, not the current scale, keeps repeated calls from compounding:
        // rest 2 with value 1.5 gives 3 every time.
        object->Transform().SetLocalScale(_restScale * Vec3(value));
        return;
    }
    Component* drawn = DrawnComponent(*object);
    if (!drawn) {
        return;
    }
    if (property == AnimationTrack::Property::Tint) {
        SetColorOf(*drawn, Color{_restTint.r * value.x, _restTint.g * value.y, _restTint.b * value.z,
                                 _restTint.a * value.w});
    } else {
        // Unlike scale and tint, the value replaces the rest: 1 shows even an object that was
        // hidden at capture, and exactly 0.5 hides.
        drawn->SetEnabled(value.x > 0.5f);
    }
}

void AnimatedTarget::Restore(AnimationTrack::Property property) const {
    switch (property) {
    case AnimationTrack::Property::Scale:
    case AnimationTrack::Property::Tint:
        // Multiplying by one yields the captured scale or tint itself.
        Apply(property, Vec4{1, 1, 1, 1});
        return;
    case AnimationTrack::Property::Visible:
        // Visibility is applied as an absolute value, so the captured switch has to be passed in
        // as 1 or 0.
        Apply(property, Vec4{_restVisible ? 1.0f : 0.0f, 0, 0, 0});
        return;
    }
}

} // namespace Kiln
