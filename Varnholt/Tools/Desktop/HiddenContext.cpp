/*
 * Opens an invisible 64 by 64 window on the caller's host just to get an OpenGL context, so that
 * host must outlive whatever renders with the context.
 */
#include "Varnholt/Tools/Desktop/HiddenContext.hpp"

#include <fmt/format.h>

namespace Varnholt::Tools::Desktop {

bool OpenHiddenContext(Kiln::DesktopHost& host, std::string_view purpose, std::ostream& err) {
    Kiln::WindowOptions window;
    window.visible = false;
    window.width = 64;
    window.height = 64;
    if (host.Open(window)) {
        return true;
    }
    err << fmt::format("varnholt: no OpenGL context for the {}: {} (run it under xvfb-run -a)\n", purpose,
                       host.LastError());
    return false;
}

} // namespace Varnholt::Tools::Desktop
