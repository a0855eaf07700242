// A piece of UI that appears with a short animation each time it is shown: after `delay` seconds its
// scale grows from `fromScale` of its resting scale back to rest over `seconds` (overshooting a little),
// and with `fade` set its image's alpha rises from 0 to its resting alpha over the same time. The
// resting scale and alpha are taken at creation, so showing it again replays the same animation.
#pragma once

#include "Quillbeam/UI/UIObject.hpp"
#include "core/Types.hpp"
#include "ui/Image.hpp"

namespace Varnholt::UI {

class PopIn : public Quillbeam::UI::UIObject {
public:
    float delay = 0;
    float seconds = 0.35f;
    float fromScale = 0.6f;
    bool fade = false;

    void OnCreate() override;
    void OnEnable() override;

    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("delay", &PopIn::delay), Kiln::Field("seconds", &PopIn::seconds),
                               Kiln::Field("fromScale", &PopIn::fromScale),
                               Kiln::Field("fade", &PopIn::fade));
    }

private:
    void SetAlpha(float alpha);

    Kiln::Ref<Kiln::Image> _image;
    Kiln::Vec3 _restScale{1, 1, 1};
    float _restAlpha = 1;
};

} // namespace Varnholt::UI
