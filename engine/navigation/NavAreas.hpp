// Area indices and masks. Every walkable triangle belongs to one area, an index in [0, MaxAreas); a
// mask is a bit set of areas, area a being bit (1 << a), so area 0 is the mask 1. Queries and agents
// take a mask and see only the triangles of the areas it holds.
#pragma once

namespace Kiln::NavAreas {

inline constexpr int MaxAreas = 32;
inline constexpr int All = -1; // every bit set

constexpr int Bit(int area) {
    return static_cast<int>(1u << static_cast<unsigned>(area));
}

constexpr bool InMask(int area, int mask) {
    return ((static_cast<unsigned>(mask) >> static_cast<unsigned>(area)) & 1u) != 0;
}

} // namespace Kiln::NavAreas
