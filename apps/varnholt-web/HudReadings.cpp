// A reading for the page's debug interface: where the UI draws, so that the browser test can see that
// nothing of the HUD or the panels lies under the screen's insets (a notch). window.varnholt.hud() in
// web/index.html turns it into CSS pixels.
#include "Varnholt/Manager/GameManager.hpp"
#include "render/ScreenSize.hpp"
#include "ui/Image.hpp"
#include "ui/RectTransform.hpp"
#include "ui/TextLabel.hpp"

#include <emscripten/emscripten.h>

#include <vector>

namespace {

// The game screen's width and height, then x, y, width and height of each shown image and text label,
// in game pixels from the screen's lower left corner.
std::vector<float> Readings;

void AddShown(const Kiln::RectTransform& rect) {
    const bool drawn = rect.GetComponent<Kiln::Image>() || rect.GetComponent<Kiln::TextLabel>();
    if (!drawn || !rect.IsActiveAndEnabled()) {
        return;
    }
    const Kiln::Rect area = rect.ScreenRect();
    Readings.insert(Readings.end(), {area.x, area.y, area.width, area.height});
}

} // namespace

// The number of floats read into the buffer at varnholt_hud_rects(): 0 before the game runs.
extern "C" EMSCRIPTEN_KEEPALIVE int varnholt_hud_read() {
    Readings.clear();
    const auto* game = Varnholt::Manager::GameManager::Instance();
    if (!game) {
        return 0;
    }
    const Kiln::World& world = game->World();
    const Kiln::Vec2 screen = Kiln::ScreenSize(world);
    Readings.insert(Readings.end(), {screen.x, screen.y});
    std::vector<Kiln::RectTransform*> rects;
    for (const Kiln::SceneObject* root : world.Roots()) {
        root->GetComponentsInChildren(rects); // appends
    }
    for (const Kiln::RectTransform* rect : rects) {
        AddShown(*rect);
    }
    return static_cast<int>(Readings.size());
}

extern "C" EMSCRIPTEN_KEEPALIVE const float* varnholt_hud_rects() {
    return Readings.data();
}
