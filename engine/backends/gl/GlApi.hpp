// The OpenGL function declarations for this platform: libepoxy loads them on the desktop (it works with
// any context kind); the browser build gets OpenGL ES 3.0 (WebGL 2) straight from emscripten.
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
