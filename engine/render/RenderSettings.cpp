/*
 * Builds the default sky material, with its two colours set by property name.
 */
#include "render/RenderSettings.hpp"

namespace Kiln {

RenderSettings::RenderSettings() : _sky("sky") {
    _sky.name = "Sky";
    _sky.SetColor(SkyBottomColor, {0.85f, 0.9f, 0.95f, 1});
    _sky.SetColor(SkyTopColor, {0.3f, 0.55f, 0.9f, 1});
}

} // namespace Kiln
