// The primitive shapes, generated once and shared: every caller gets the same immutable mesh, named
// after its shape ("Box", "Sphere", "Cylinder", "Capsule", "Cone", "Wedge"). All are centred on the
// origin, have outward normals, uv, tangents and bounds, and work without any graphics device (colliders
// and bounds come from them in headless runs too). Sizes, in world units:
//   Box       1 x 1 x 1.
//   Sphere    diameter 1.
//   Cylinder  diameter 1, height 2 (y from -1 to 1).
//   Capsule   diameter 1, height 2 with its rounded ends.
//   Cone      base of diameter 1 at y = -0.5, tip at y = 0.5.
//   Wedge     the 1 x 1 x 1 box cut by a slope that rises from its bottom front edge (y = -0.5, z = -0.5)
//             to its top back edge (y = 0.5, z = 0.5): a ramp up along +Z.
// To change a primitive's vertices, copy it first (a mesh filter does this on its own; see MeshFilter).
#pragma once

#include "render/Mesh.hpp"

#include <array>
#include <memory>
#include <string_view>

namespace Kiln {

enum class PrimitiveShape { Box, Sphere, Cylinder, Capsule, Cone, Wedge };

class Primitives {
public:
    static constexpr std::array<std::string_view, 6> Names = {"Box",     "Sphere", "Cylinder",
                                                              "Capsule", "Cone",   "Wedge"};

    static std::shared_ptr<const Mesh> Get(PrimitiveShape shape);
    // The primitive with this name, or null when the name is not one of Names.
    static std::shared_ptr<const Mesh> Find(std::string_view name);

    static std::shared_ptr<const Mesh> Box() { return Get(PrimitiveShape::Box); }
    static std::shared_ptr<const Mesh> Sphere() { return Get(PrimitiveShape::Sphere); }
    static std::shared_ptr<const Mesh> Cylinder() { return Get(PrimitiveShape::Cylinder); }
    static std::shared_ptr<const Mesh> Capsule() { return Get(PrimitiveShape::Capsule); }
    static std::shared_ptr<const Mesh> Cone() { return Get(PrimitiveShape::Cone); }
    static std::shared_ptr<const Mesh> Wedge() { return Get(PrimitiveShape::Wedge); }

    // A fresh, editable mesh of the shape (what Get shares, as a copy of one's own).
    static Mesh Generate(PrimitiveShape shape);
};

} // namespace Kiln
