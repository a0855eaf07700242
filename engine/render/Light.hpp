// A directional light: it shines along its object's forward direction (+Z) with a colour and intensity.
#pragma once

#include "core/Types.hpp"
#include "scene/World.hpp"

namespace Kiln {

class Light : public Component {
public:
    static auto Fields() {
        return FieldList(Field("color", &Light::_color), Field("intensity", &Light::_intensity));
    }

    Kiln::Color Color() const { return _color; }
    void SetColor(const Kiln::Color& color) { _color = color; }
    float Intensity() const { return _intensity; }
    void SetIntensity(float intensity) { _intensity = intensity; }

private:
    Kiln::Color _color = Colors::White;
    float _intensity = 1;
};

} // namespace Kiln
