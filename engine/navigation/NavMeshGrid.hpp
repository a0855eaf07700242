// A uniform grid over the ground plane (x, z) that lists, per cell, the triangles whose ground bounds
// touch it. Built once with the mesh; a nearest-point query visits only the cells around its centre,
// ring by ring outward, and stops as soon as no further cell can hold anything closer, so a query costs
// about the same on a mesh of a hundred triangles as on one of a hundred thousand.
//
// Heights play no part in the grid: the ground distance to a cell never exceeds the true distance to
// anything in it, so the search stays exact for meshes with several floors.
#pragma once

#include "core/Types.hpp"
#include "navigation/NavTriangle.hpp"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

namespace Kiln {

class NavMeshGrid {
public:
    void Build(const std::vector<NavTriangle>& triangles);

    float CellSize() const { return _cellSize; }
    int Columns() const { return _columns; }
    int Rows() const { return _rows; }
    std::span<const int> Cell(int column, int row) const {
        const std::size_t cell = static_cast<std::size_t>(row) * static_cast<std::size_t>(_columns) +
                                 static_cast<std::size_t>(column);
        return {_cellTriangles.data() + _cellStart[cell],
                static_cast<std::size_t>(_cellStart[cell + 1] - _cellStart[cell])};
    }

    // Calls visit(triangles of one cell) for the cells around `ground`, nearest rings first, skipping
    // cells farther than radius() and stopping when a whole ring lies beyond it. radius() is read again
    // before each cell, so a search can shrink it as it finds closer answers.
    template <class Visit, class Radius>
    void VisitNear(Vec2 ground, Visit&& visit, Radius&& radius) const;

private:
    void Fill(const std::vector<NavTriangle>& triangles);
    float CellDistance(Vec2 ground, long long column, long long row) const;

    Vec2 _origin{0, 0};
    float _cellSize = 1;
    int _columns = 0;
    int _rows = 0;
    std::vector<int> _cellStart; // _cellTriangles[_cellStart[c] .. _cellStart[c + 1]) lie in cell c
    std::vector<int> _cellTriangles;
};

template <class Visit, class Radius>
void NavMeshGrid::VisitNear(Vec2 ground, Visit&& visit, Radius&& radius) const {
    if (_columns == 0) {
        return;
    }
    // Far-away centres are clamped so that cell arithmetic stays in range; the distances stay exact.
    constexpr double Far = 1e9;
    const auto cellOf = [&](float coordinate, float origin) {
        return static_cast<long long>(
            std::floor(std::clamp((coordinate - origin) / double(_cellSize), -Far, Far)));
    };
    const long long cx = cellOf(ground.x, _origin.x);
    const long long cz = cellOf(ground.y, _origin.y);
    const long long lastColumn = _columns - 1;
    const long long lastRow = _rows - 1;
    const long long firstRing = std::max({0LL, -cx, cx - lastColumn, -cz, cz - lastRow});
    const long long lastRing = std::max({cx, lastColumn - cx, cz, lastRow - cz});
    for (long long ring = firstRing; ring <= lastRing; ++ring) {
        if (ring > 0 && static_cast<float>(ring - 1) * _cellSize > radius()) {
            return;
        }
        const long long zMin = std::max(cz - ring, 0LL);
        const long long zMax = std::min(cz + ring, lastRow);
        for (long long z = zMin; z <= zMax; ++z) {
            const bool fullRow = z == cz - ring || z == cz + ring;
            const long long xMin = std::max(cx - ring, 0LL);
            const long long xMax = std::min(cx + ring, lastColumn);
            const long long xStep = fullRow ? 1 : std::max(2 * ring, 1LL);
            for (long long x = fullRow ? xMin : cx - ring; x <= (fullRow ? xMax : cx + ring); x += xStep) {
                if (x < 0 || x > lastColumn || CellDistance(ground, x, z) > radius()) {
                    continue;
                }
                visit(Cell(static_cast<int>(x), static_cast<int>(z)));
            }
        }
    }
}

} // namespace Kiln
