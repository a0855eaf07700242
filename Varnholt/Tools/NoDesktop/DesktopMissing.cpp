// The program built without the window backend: headless only.
#include "Varnholt/Tools/Desktop.hpp"

namespace Varnholt::Tools::Desktop {

// A constant answer, in line with the functions below, which do no work and return 1.
bool Built() {
    return false;
}

// The settings and the first stream are left unnamed because nothing is played; the reason goes to
// err alone.
int PlayInWindow(PlaySettings, std::ostream&, std::ostream& err) {
    err << "varnholt: this build has no window (it needs the OpenGL and window packages)\n";
    return 1;
}

int WriteScreenshot(ShotSettings, std::ostream&, std::ostream& err) {
    err << "varnholt: this build has no renderer for screenshots (it needs the OpenGL and window packages)\n";
    return 1;
}

int WriteClip(ClipSettings, std::ostream&, std::ostream& err) {
    err << "varnholt: this build has no renderer for clips (it needs the OpenGL and window packages)\n";
    return 1;
}

// Takes its settings by const reference, unlike its neighbours; the parameter types must match the
// declaration in Desktop.hpp for calls to link.
int WritePreviews(const PreviewSettings&, std::ostream&, std::ostream& err) {
    err << "varnholt: this build has no renderer for previews (it needs the OpenGL and window packages)\n";
    return 1;
}

} // namespace Varnholt::Tools::Desktop
