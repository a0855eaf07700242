// A drawing made of vector shapes, read from a small JSON file of our own:
//
//   {"size": [100, 100],                        the drawing's units across and down (y grows down)
//    "layers": [                                painted in order, each over those before it
//      {"fill": "#RRGGBB[AA]", "path": "M 10 10 L 90 10 L 50 80 Z"},     SVG path data (M L H V C Q Z)
//      {"stroke": "#203040", "width": 6, "path": "M 10 90 Q 50 60 90 90"}, round ends and joins
//      {"fill": "#FFD23F", "circle": [50, 50, 40]},                        centre and radius
//      {"fill": "#FFFFFF", "rect": [10, 10, 80, 30], "radius": 8},         x, y, width, height
//      {"fill": "#FFFFFF", "star": [50, 50, 40, 18, 5], "turn": 0}]}       centre, outer, inner, points
//
// A layer may both fill and stroke its shape (the fill first); "fillRule": "evenodd" cuts holes where
// shapes of one layer overlap. Paint(width, height) rasterises it to a picture of that many pixels.
#pragma once

#include "Picture.hpp"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace SpriteSheetTool {

class VectorDrawing {
public:
    // Throws std::invalid_argument naming the file, the layer and what is wrong.
    static VectorDrawing Parse(const nlohmann::json& drawing, const std::string& file);
    static VectorDrawing Load(const std::string& path);

    Picture Paint(int width, int height) const;
    double Width() const { return _width; }
    double Height() const { return _height; }

private:
    struct Layer {
        Outline fill;
        Outline stroke;
        Colour fillColour;
        Colour strokeColour;
        bool filled = false;
        bool stroked = false;
        FillRule rule = FillRule::NonZero;
    };

    double _width = 0;
    double _height = 0;
    std::vector<Layer> _layers;
};

} // namespace SpriteSheetTool
