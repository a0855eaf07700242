// The render check: a look at the OpenGL renderer. It loads the scene "Game" from the content (or a
// scene built in code, see RenderCheckScene), runs it headless for a number of frames, then renders the
// last frame offscreen at a set size and writes a PNG; when asked it renders every frame and prints what
// gathering and submitting cost. In a window instead it plays for a number of frames or, with 0, until
// the window is closed (the mouse steers). Only where the window backend is built.
#pragma once

#include <filesystem>
#include <string>

namespace Varnholt::Tools::Desktop {

struct RenderCheckSettings {
    int frames = 90;
    int width = 1080;
    int height = 1920;
    std::string out = "render-check.png";
    std::filesystem::path content;
    bool testScene = false; // the scene built in code instead of the content's
    bool tap = false;       // a tap, then a slow drag: starts a level and steers
    bool bench = false;     // render every frame and print the cost
    bool window = false;
};

// The exit status: 0, or 1 with the reason printed on stderr.
int RunRenderCheck(const RenderCheckSettings& settings);

} // namespace Varnholt::Tools::Desktop
