/*
 * Stores and reads a line's points by int count and index, dealing with negative values before
 * they are converted to unsigned sizes.
 */
#include "render/LineRenderer.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Kiln {

void LineRenderer::SetPositionCount(int count) {
    _positions.resize(static_cast<std::size_t>(std::max(count, 0)), Vec3{0, 0, 0});
}

Vec3 LineRenderer::GetPosition(int index) const {
    // Tested before the cast so that the message shows -1 and not a huge unsigned value; at()
    // catches indices past the end.
    if (index < 0) {
        throw std::out_of_range("line position index " + std::to_string(index));
    }
    return _positions.at(static_cast<std::size_t>(index));
}

void LineRenderer::SetPosition(int index, const Vec3& position) {
    if (index < 0) {
        throw std::out_of_range("line position index " + std::to_string(index));
    }
    _positions.at(static_cast<std::size_t>(index)) = position;
}

} // namespace Kiln
