#include "input/Screen.hpp"

#include <algorithm>

namespace Kiln {

// A side below one pixel (a minimised window) is kept at one, so that nothing divides by zero later.
Screen::Screen(int width, int height) : _width(std::max(width, 1)), _height(std::max(height, 1)) {}

} // namespace Kiln
