// Vector maths four vertices at a time, for the mesh routines' per-vertex passes.
//
// `Lanes` is four floats in one register: g++ and clang (em++ with -msimd128 too) turn their arithmetic into
// vector instructions. `FourVectors` holds four 3D vectors with their x, y and z each in one `Lanes`, so
// that one instruction does the same step for all four. Every lane is computed with the same operations,
// in the same order, as the scalar vector maths (glm) does for one vector: dot products add x, y and then
// z, a unit vector is v * (1 / sqrt(dot(v, v))). The results are therefore the same to the bit as the
// scalar forms; only the four run side by side. (Square root and division are exact in both forms.)
#pragma once

#include "core/Types.hpp"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace Kiln {

using Lanes = float __attribute__((vector_size(16)));
using IntLanes = std::int32_t __attribute__((vector_size(16)));
using LaneMask = IntLanes; // a comparison's result: every bit set in the lanes where it holds

struct FourVectors {
    Lanes x, y, z;

    // Four 3D vectors laid out one after the other (48 bytes, any alignment).
    static FourVectors Load(const Vec3* v) {
        Lanes a, b, c; // x0 y0 z0 x1 | y1 z1 x2 y2 | z2 x3 y3 z3
        std::memcpy(&a, v, sizeof a);
        std::memcpy(&b, reinterpret_cast<const char*>(v) + 16, sizeof b);
        std::memcpy(&c, reinterpret_cast<const char*>(v) + 32, sizeof c);
        const Lanes xy = __builtin_shufflevector(a, b, 0, 3, 6, 1);   // x0 x1 x2 y0
        const Lanes yz = __builtin_shufflevector(b, c, 0, 3, 1, 4);   // y1 y2 z1 z2
        const Lanes x = __builtin_shufflevector(xy, c, 0, 1, 2, 5);   // x0 x1 x2 x3
        const Lanes y = __builtin_shufflevector(xy, yz, 3, 4, 5, -1); // y0 y1 y2 _
        const Lanes z = __builtin_shufflevector(a, yz, 2, 6, 7, -1);  // z0 z1 z2 _
        return {x, __builtin_shufflevector(y, c, 0, 1, 2, 6), __builtin_shufflevector(z, c, 0, 1, 2, 7)};
    }

    // Four vectors of four floats each, of which the first three are x, y and z.
    static FourVectors Load(const Lanes* v) {
        const Lanes xy01 = __builtin_shufflevector(v[0], v[1], 0, 4, 1, 5);
        const Lanes xy23 = __builtin_shufflevector(v[2], v[3], 0, 4, 1, 5);
        const Lanes zw01 = __builtin_shufflevector(v[0], v[1], 2, 6, 3, 7);
        const Lanes zw23 = __builtin_shufflevector(v[2], v[3], 2, 6, 3, 7);
        return {__builtin_shufflevector(xy01, xy23, 0, 1, 4, 5),
                __builtin_shufflevector(xy01, xy23, 2, 3, 6, 7),
                __builtin_shufflevector(zw01, zw23, 0, 1, 4, 5)};
    }

    void Store(Vec3* out) const {
        const Lanes xy = __builtin_shufflevector(x, y, 0, 4, 1, 5); // x0 y0 x1 y1
        const Lanes a = __builtin_shufflevector(xy, z, 0, 1, 4, 2); // x0 y0 z0 x1
        const Lanes yz = __builtin_shufflevector(y, z, 1, 5, 2, 6); // y1 z1 y2 z2
        const Lanes b = __builtin_shufflevector(yz, x, 0, 1, 6, 2); // y1 z1 x2 y2
        const Lanes zx = __builtin_shufflevector(z, x, 2, 7, 3, 3); // z2 x3 z3 z3
        const Lanes c = __builtin_shufflevector(zx, y, 0, 1, 7, 3); // z2 x3 y3 z3
        std::memcpy(out, &a, sizeof a);
        std::memcpy(reinterpret_cast<char*>(out) + 16, &b, sizeof b);
        std::memcpy(reinterpret_cast<char*>(out) + 32, &c, sizeof c);
    }

    // As four (x, y, z, w) with the same w.
    void Store(Vec4* out, float w) const {
        const Lanes ws{w, w, w, w};
        const Lanes xy01 = __builtin_shufflevector(x, y, 0, 4, 1, 5);
        const Lanes xy23 = __builtin_shufflevector(x, y, 2, 6, 3, 7);
        const Lanes zw01 = __builtin_shufflevector(z, ws, 0, 4, 1, 5);
        const Lanes zw23 = __builtin_shufflevector(z, ws, 2, 6, 3, 7);
        const Lanes v[4] = {
            __builtin_shufflevector(xy01, zw01, 0, 1, 4, 5), __builtin_shufflevector(xy01, zw01, 2, 3, 6, 7),
            __builtin_shufflevector(xy23, zw23, 0, 1, 4, 5), __builtin_shufflevector(xy23, zw23, 2, 3, 6, 7)};
        std::memcpy(out, v, sizeof v);
    }

    Lanes Dot(const FourVectors& o) const { return (x * o.x + y * o.y) + z * o.z; }

    // Each vector scaled to unit length, or zero where it is too short to have a direction (or is not
    // finite): `dot(v, v) > tinyLengthSquared ? normalize(v) : 0`.
    FourVectors NormalizedOrZero(float tinyLengthSquared) const {
        const Lanes lengthSquared = Dot(*this);
        const LaneMask keep = lengthSquared > tinyLengthSquared;
        const Lanes scale = OneOverSquareRoot(lengthSquared);
        return {Masked(x * scale, keep), Masked(y * scale, keep), Masked(z * scale, keep)};
    }

    FourVectors Normalized() const {
        const Lanes scale = OneOverSquareRoot(Dot(*this));
        return {x * scale, y * scale, z * scale};
    }

    // For each n, a unit vector perpendicular to it (any unit vector when n is zero), always the same for
    // the same n: the x axis made perpendicular to n, or the y axis where n lies close to x.
    FourVectors AnyPerpendicular() const {
        const LaneMask nearX = Magnitude(x) < 0.9f;
        const Lanes alongX = Masked(Lanes{1, 1, 1, 1}, nearX);
        const FourVectors axis{alongX, 1.0f - alongX, Lanes{0, 0, 0, 0}};
        const Lanes along = Dot(axis);
        return FourVectors{axis.x - x * along, axis.y - y * along, axis.z - z * along}.Normalized();
    }

private:
    static Lanes OneOverSquareRoot(const Lanes& v) {
        Lanes root;
        for (int k = 0; k < 4; ++k) {
            root[k] = std::sqrt(v[k]);
        }
        return 1.0f / root;
    }

    static Lanes Masked(const Lanes& v, const LaneMask& keep) {
        return __builtin_bit_cast(Lanes, __builtin_bit_cast(LaneMask, v) & keep);
    }

    static Lanes Magnitude(const Lanes& v) {
        return __builtin_bit_cast(Lanes, __builtin_bit_cast(LaneMask, v) & 0x7fffffff);
    }
};

} // namespace Kiln
