// Gathers the UI part of a frame from the UI model: the root canvases in draw order (lower
// sortingOrder first; equal orders keep hierarchy order), and below each, in hierarchy order, images
// (colour, sprite shape, fill amount and method), text labels centred in their rectangles, and line
// renderers (their points are screen pixels under a canvas). Positions come out in game pixels, since
// a root canvas places its subtree in screen pixels. Each image, text and line drawn is noted with its
// screen rectangle in DrawList::uiRects.
#pragma once

#include "drawdata/ComponentKinds.hpp"
#include "drawdata/DrawList.hpp"
#include "drawdata/FontAtlas.hpp"
#include "scene/World.hpp"

#include <span>
#include <vector>

namespace Kiln {

class Canvas;

class UiCollector {
public:
    // Appends to list.uiQuads and list.uiRects.
    void Collect(std::span<const Canvas* const> rootCanvases, DrawList& list);

private:
    void Visit(const SceneObject& object, DrawList& list);
    void AddImage(const Component& image, DrawList& list) const;
    void AddText(const Component& label, DrawList& list) const;
    void AddLine(const Component& line, DrawList& list) const;

    const FontAtlas& _atlas = FontAtlas::Baked();
    ComponentKinds _kinds;
    std::vector<const Canvas*> _order;
};

} // namespace Kiln
