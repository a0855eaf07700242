// Gathers everything one frame draws, in its one order: the scene (SceneCollector), then the UI of the
// root canvases met there (UiCollector), then the world labels arranged under the UI and by depth
// (LabelLayer). A device backend draws what it leaves; tests and tools read the same list without one.
#pragma once

#include "drawdata/DrawList.hpp"
#include "drawdata/LabelLayer.hpp"
#include "drawdata/SceneCollector.hpp"
#include "drawdata/UiCollector.hpp"

namespace Kiln {

class FrameGatherer {
public:
    // The list of `world` for a screen of `screenSize` game pixels; kept until the next Gather.
    const DrawList& Gather(const World& world, const RenderSettings& settings, Vec2 screenSize);
    const DrawList& List() const { return _list; }
    // See SceneCollector::SetCamera.
    void SetCamera(Ref<Camera> camera) { _scene.SetCamera(camera); }

private:
    SceneCollector _scene;
    UiCollector _ui;
    LabelLayer _labels;
    DrawList _list;
};

} // namespace Kiln
