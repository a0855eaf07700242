// render-check: a look at the OpenGL renderer. Loads the scene "Game" from the content (or, with
// --test-scene, a scene built in code), runs it headless for a number of frames, then renders the
// last frame offscreen at a set size and writes a PNG. With --bench it renders every frame and prints
// what gathering and submitting cost.
//
//   render-check [--frames N] [--size WxH] [--out FILE] [--content DIR] [--test-scene] [--tap]
//                [--bench] [--window]
//
// With --window it plays in a window instead (the mouse steers), for N frames or, with --frames 0,
// until the window is closed: the loop a game program runs with the desktop host.
//
// Without a display run it under xvfb-run -a.
#include "Varnholt/Tools/Desktop/RenderCheck.hpp"

#include "backends/process/ProcessMemory.hpp"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

namespace {

using Varnholt::Tools::Desktop::RenderCheckSettings;

RenderCheckSettings Parse(int argc, char** argv) {
    RenderCheckSettings o;
    o.content = VARNHOLT_CONTENT_DIR;
    if (const char* env = std::getenv("VARNHOLT_CONTENT")) {
        o.content = env;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--frames" && hasValue) {
            o.frames = std::atoi(argv[++i]);
        } else if (a == "--size" && hasValue && std::sscanf(argv[++i], "%dx%d", &o.width, &o.height) == 2) {
        } else if (a == "--out" && hasValue) {
            o.out = argv[++i];
        } else if (a == "--content" && hasValue) {
            o.content = argv[++i];
        } else if (a == "--test-scene") {
            o.testScene = true;
        } else if (a == "--tap") {
            o.tap = true;
        } else if (a == "--bench") {
            o.bench = true;
        } else if (a == "--window") {
            o.window = true;
        } else {
            throw std::invalid_argument(fmt::format("unknown option '{}'", a));
        }
    }
    return o;
}

} // namespace

int main(int argc, char** argv) {
    Kiln::ProcessMemory::KeepFreedMemory();
    try {
        return Varnholt::Tools::Desktop::RunRenderCheck(Parse(argc, argv));
    } catch (const std::exception& error) {
        fmt::print(stderr, "render-check: {}\n", error.what());
        return 1;
    }
}
