// Closed outlines in a drawing's own units, y down: what every shape of a vector drawing becomes before
// it is rasterised. Curves are flattened into short straight edges here, strokes into the outlines of
// their pieces.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace SpriteSheetTool {

struct Point {
    double x = 0;
    double y = 0;
};

using Polygon = std::vector<Point>; // closed: the last point joins the first

struct Outline {
    std::vector<Polygon> polygons;

    // SVG path data (M, L, H, V, C, Q, Z, each also relative), subpaths closed for filling. Throws
    // std::invalid_argument naming what is wrong and where.
    static Outline FromPathData(std::string_view data);
    // The same path data as open lines (a subpath ends where a Z or the next M starts one).
    static std::vector<Polygon> LinesFromPathData(std::string_view data);
    static Outline Circle(Point centre, double radius);
    static Outline Star(Point centre, double outer, double inner, int points, double turnDegrees);
    static Outline RoundedRect(double x, double y, double width, double height, double radius);
    // Lines of `width` with round ends and joins, as the union of their pieces (all turning one way, so
    // that a non-zero fill of them is their union).
    static Outline Stroke(const std::vector<Polygon>& lines, double width);
};

} // namespace SpriteSheetTool
