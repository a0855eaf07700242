#include "navigation/NavMeshGrid.hpp"

#include <limits>

namespace Kiln {
namespace {

// Cells per triangle at most; a mesh of few large triangles over a wide area must not make a huge grid.
constexpr double MaxCellsPerTriangle = 2.0;

} // namespace

float NavMeshGrid::CellDistance(Vec2 ground, long long column, long long row) const {
    const float x0 = _origin.x + static_cast<float>(column) * _cellSize;
    const float z0 = _origin.y + static_cast<float>(row) * _cellSize;
    const float dx = std::max({x0 - ground.x, 0.0f, ground.x - (x0 + _cellSize)});
    const float dz = std::max({z0 - ground.y, 0.0f, ground.y - (z0 + _cellSize)});
    return std::sqrt(dx * dx + dz * dz);
}

void NavMeshGrid::Build(const std::vector<NavTriangle>& triangles) {
    _columns = _rows = 0;
    _cellStart.clear();
    _cellTriangles.clear();
    if (triangles.empty()) {
        return;
    }
    Vec2 min{std::numeric_limits<float>::max()}, max{std::numeric_limits<float>::lowest()};
    double extentSum = 0;
    for (const NavTriangle& t : triangles) {
        min = glm::min(min, Vec2(t.boundsMin.x, t.boundsMin.z));
        max = glm::max(max, Vec2(t.boundsMax.x, t.boundsMax.z));
        extentSum += std::max(t.boundsMax.x - t.boundsMin.x, t.boundsMax.z - t.boundsMin.z);
    }
    const double count = static_cast<double>(triangles.size());
    const double width = std::max(double(max.x - min.x), 1e-3);
    const double depth = std::max(double(max.y - min.y), 1e-3);
    // About one triangle per cell, but never cells much smaller than the triangles themselves.
    double size = std::max(extentSum / count, std::sqrt(width * depth / count));
    while (std::ceil(width / size) * std::ceil(depth / size) > MaxCellsPerTriangle * count + 64) {
        size *= 1.25;
    }
    _cellSize = static_cast<float>(size);
    _origin = min;
    _columns = std::max(1, static_cast<int>(std::ceil(width / size)));
    _rows = std::max(1, static_cast<int>(std::ceil(depth / size)));
    Fill(triangles);
}

// Two passes: count the triangles per cell, then write them into one flat list.
void NavMeshGrid::Fill(const std::vector<NavTriangle>& triangles) {
    // A triangle goes into the cells its ground bounds overlap; bounds that end exactly on a cell's
    // edge leave the next cell out (the shared edge belongs to both cells, so nothing is lost).
    const auto first = [&](float value, float origin, int count) {
        return std::clamp(static_cast<int>(std::floor((value - origin) / _cellSize)), 0, count - 1);
    };
    const auto last = [&](float value, float origin, int count, int from) {
        return std::clamp(static_cast<int>(std::ceil((value - origin) / _cellSize)) - 1, from, count - 1);
    };
    const auto forEachCell = [&](const NavTriangle& t, auto&& fn) {
        const int row0 = first(t.boundsMin.z, _origin.y, _rows);
        const int column0 = first(t.boundsMin.x, _origin.x, _columns);
        const int row1 = last(t.boundsMax.z, _origin.y, _rows, row0);
        const int column1 = last(t.boundsMax.x, _origin.x, _columns, column0);
        for (int row = row0; row <= row1; ++row) {
            for (int column = column0; column <= column1; ++column) {
                fn(static_cast<std::size_t>(row) * static_cast<std::size_t>(_columns) +
                   static_cast<std::size_t>(column));
            }
        }
    };
    _cellStart.assign(static_cast<std::size_t>(_columns) * static_cast<std::size_t>(_rows) + 1, 0);
    for (const NavTriangle& t : triangles) {
        forEachCell(t, [&](std::size_t cell) { ++_cellStart[cell + 1]; });
    }
    for (std::size_t c = 1; c < _cellStart.size(); ++c) {
        _cellStart[c] += _cellStart[c - 1];
    }
    _cellTriangles.resize(static_cast<std::size_t>(_cellStart.back()));
    std::vector<int> next(_cellStart.begin(), _cellStart.end() - 1);
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        forEachCell(triangles[i], [&](std::size_t cell) {
            _cellTriangles[static_cast<std::size_t>(next[cell]++)] = static_cast<int>(i);
        });
    }
}

} // namespace Kiln
