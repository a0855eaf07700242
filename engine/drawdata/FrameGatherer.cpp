/*
 * The scene pass must come first: it finds the root canvases the UI pass walks.
 */
#include "drawdata/FrameGatherer.hpp"

namespace Kiln {

const DrawList& FrameGatherer::Gather(const World& world, const RenderSettings& settings, Vec2 screenSize) {
    _scene.Collect(world, settings, screenSize, _list);
    _ui.Collect(_scene.RootCanvases(), _list);
    _labels.Arrange(_list);
    return _list;
}

} // namespace Kiln
