// varnholt: plays the game headless with a bot, and runs the designer tools. See Program and Options.
#include "Program.hpp"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return VarnholtApp::Program::Run(args, argc > 0 ? argv[0] : "", std::cout, std::cerr);
}
