/*
 * Replays an entrance animation on every enable, towards the scale and alpha that OnCreate
 * recorded. OnCreate has to run first, while both still have their resting values.
 */
#include "Varnholt/UI/PopIn.hpp"

#include "tween/TweenSystem.hpp"

namespace Varnholt::UI {

void PopIn::OnCreate() {
    _restScale = Transform().LocalScale();
    _image = GetComponent<Kiln::Image>();
    if (const Kiln::Image* image = _image.Get()) {
        _restAlpha = image->Color().a;
    }
}

void PopIn::OnEnable() {
    auto& tweens = Systems<Kiln::TweenSystem>();
    // Being enabled again in mid-animation would otherwise leave old tweens competing with the new
    // ones.
    tweens.StopTweensOf(Object());
    Transform().SetLocalScale(_restScale * fromScale);
    tweens.Scale(Object(), _restScale, seconds,
                 Kiln::TweenOptions().SetDelay(delay).SetEase(Kiln::Ease::OutBack));
    if (fade && _image) {
        // Hides the image at once, so it stays invisible through the delay.
        SetAlpha(0);
        tweens.Float(
            &Object(), 0.0f, _restAlpha, seconds, [this](float alpha) { SetAlpha(alpha); },
            Kiln::TweenOptions().SetDelay(delay).SetEase(Kiln::Ease::Linear));
    }
}

void PopIn::SetAlpha(float alpha) {
    if (Kiln::Image* image = _image.Get()) {
        Kiln::Color color = image->Color();
        color.a = alpha;
        image->SetColor(color);
    }
}

} // namespace Varnholt::UI
