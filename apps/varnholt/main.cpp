// varnholt: plays the game in a window or headless with a bot, and runs the designer tools. See Program
// and Options.
#include "Program.hpp"

#include "backends/process/ProcessMemory.hpp"

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    Kiln::ProcessMemory::KeepFreedMemory();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const char* display = std::getenv("DISPLAY");
    const bool displayPresent = display != nullptr && *display != '\0';
    return VarnholtApp::Program::Run(args, argc > 0 ? argv[0] : "", std::cout, std::cerr, displayPresent);
}
