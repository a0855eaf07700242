// An OpenGL context for pictures rendered offscreen (screenshots, level previews): a small hidden
// window whose framebuffer is never shown; the pictures go to an offscreen one of their own size.
#pragma once

#include "backends/desktop/DesktopHost.hpp"

#include <ostream>
#include <string_view>

namespace Varnholt::Tools::Desktop {

// False, with a message naming `purpose` and the way to run without a display, when there is none.
bool OpenHiddenContext(Kiln::DesktopHost& host, std::string_view purpose, std::ostream& err);

} // namespace Varnholt::Tools::Desktop
