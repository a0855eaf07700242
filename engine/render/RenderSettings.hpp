// What the whole scene shares for drawing: the one sky material. The runtime owns one and registers it
// with the world (world.SetSystem<RenderSettings>), so that game code reaches it through
// World().System<RenderSettings>().
#pragma once

#include "render/Material.hpp"

#include <string_view>

namespace Kiln {

class RenderSettings {
public:
    static constexpr std::string_view SkyBottomColor = "_SkyColor1";
    static constexpr std::string_view SkyTopColor = "_SkyColor2";

    // The sky starts as a "sky" material with both colour properties: a pale horizon under a blue top.
    RenderSettings();

    Material& SkyMaterial() { return _sky; }
    const Material& SkyMaterial() const { return _sky; }
    void SetSkyMaterial(Material sky) { _sky = std::move(sky); }

private:
    Material _sky;
};

} // namespace Kiln
