// varnholt under node: the headless program of apps/varnholt/main.cpp, with one difference in how its
// standard output is written. Emscripten's C library writes standard output line by line whatever it is
// connected to, as if to a terminal, and every write is a call out to node; to a file or a pipe the output
// is written in blocks instead, as a native C library does there. A terminal still sees every line as it
// comes.
#include "Program.hpp"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

namespace {

bool OutputIsTerminal() {
    // The file system layer reports every standard stream as a terminal; node knows.
    return EM_ASM_INT({ return require('tty').isatty(1) ? 1 : 0; }) != 0;
}

} // namespace

int main(int argc, char** argv) {
    if (!OutputIsTerminal()) {
        static char buffer[1 << 16];
        std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    }
    const std::vector<std::string> args(argv + 1, argv + argc);
    const char* display = std::getenv("DISPLAY");
    const bool displayPresent = display != nullptr && *display != '\0';
    return VarnholtApp::Program::Run(args, argc > 0 ? argv[0] : "", std::cout, std::cerr, displayPresent);
}
