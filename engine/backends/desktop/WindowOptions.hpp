// How a desktop window is opened.
#pragma once

#include <string>

namespace Kiln {

struct WindowOptions {
    std::string title; // the application's (ApplicationIdentity::title)
    int width = 540;   // window size in the desktop's units (screen coordinates, not device pixels)
    int height = 960;
    bool visible = true; // a hidden window still gives a context: offscreen captures, tests
    bool resizable = true;
    bool vsync = true;
    int samples = 4;           // multisampling of the window's own framebuffer
    bool emulateTouch = false; // the mouse button acts as finger 0 instead of the pointer
    bool openGlEs = false;     // an OpenGL ES 3.0 context (what browsers offer) instead of 3.3 core
};

} // namespace Kiln
