// A polyline through a list of points, drawn with a width and a colour. With useWorldSpace the points are
// world positions; otherwise they are in the object's local space. Under a screen-space canvas world
// positions are screen pixels, so a line drawn with the finger is simply a list of pointer positions.
#pragma once

#include "core/Types.hpp"
#include "render/Renderer.hpp"

#include <span>
#include <vector>

namespace Kiln {

class LineRenderer : public Renderer {
public:
    static auto Fields() {
        using L = LineRenderer;
        return std::tuple_cat(Renderer::Fields(),
                              FieldList(Field("positions", &L::_positions), Field("width", &L::_width),
                                        Field("color", &L::_color),
                                        Field("useWorldSpace", &L::_useWorldSpace)));
    }

    int PositionCount() const { return static_cast<int>(_positions.size()); }
    // Grows with points at the origin, or drops points from the end. A negative count gives an empty line.
    void SetPositionCount(int count);
    // An index outside [0, PositionCount()) throws std::out_of_range.
    Vec3 GetPosition(int index) const;
    void SetPosition(int index, const Vec3& position);
    const std::vector<Vec3>& Positions() const { return _positions; }
    void SetPositions(std::span<const Vec3> points) { _positions.assign(points.begin(), points.end()); }

    float Width() const { return _width; }
    void SetWidth(float width) { _width = width; }
    Kiln::Color Color() const { return _color; }
    void SetColor(const Kiln::Color& color) { _color = color; }
    bool UseWorldSpace() const { return _useWorldSpace; }
    void SetUseWorldSpace(bool useWorldSpace) { _useWorldSpace = useWorldSpace; }

private:
    std::vector<Vec3> _positions;
    float _width = 1;
    Kiln::Color _color = Colors::White;
    bool _useWorldSpace = true;
};

} // namespace Kiln
