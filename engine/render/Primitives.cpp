#include "render/Primitives.hpp"

#include "render/MeshBuilder.hpp"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace Kiln {
namespace {

constexpr int Segments = 24; // steps around the Y axis; a multiple of 4, so the sides reach +-radius
constexpr int SphereRings = 12;
constexpr int CapRings = 6; // steps of each rounded end of the capsule
constexpr float Radius = 0.5f;

using Profile = std::vector<MeshBuilder::ProfilePoint>;

// Points of a half circle of the given radius around (0, centerY), from polar angle `from` to `to`
// (0 at the top, pi at the bottom), in `steps` steps. The poles get a radius of exactly 0.
void AddArc(Profile& profile, float centerY, double from, double to, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const double angle = from + (to - from) * i / steps;
        const bool pole = angle == 0.0 || angle == std::numbers::pi;
        const float out = pole ? 0.0f : static_cast<float>(std::sin(angle));
        const float up = static_cast<float>(std::cos(angle));
        profile.push_back({Radius * out, centerY + Radius * up, {out, up}});
    }
}

Mesh MakeBox() {
    MeshBuilder b;
    const float h = 0.5f;
    b.AddQuad({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
    b.AddQuad({-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
    b.AddQuad({-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
    b.AddQuad({-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
    b.AddQuad({h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
    b.AddQuad({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
    return b.Build("Box");
}

Mesh MakeSphere() {
    Profile profile;
    AddArc(profile, 0, 0, std::numbers::pi, SphereRings);
    MeshBuilder b;
    b.AddLathe(profile, Segments);
    return b.Build("Sphere");
}

Mesh MakeCylinder() {
    const Profile side = {{Radius, 1, {1, 0}}, {Radius, -1, {1, 0}}};
    MeshBuilder b;
    b.AddLathe(side, Segments);
    b.AddDisc(1, Radius, Segments, true);
    b.AddDisc(-1, Radius, Segments, false);
    return b.Build("Cylinder");
}

Mesh MakeCapsule() {
    Profile profile;
    AddArc(profile, 0.5f, 0, std::numbers::pi / 2, CapRings);
    AddArc(profile, -0.5f, std::numbers::pi / 2, std::numbers::pi, CapRings);
    MeshBuilder b;
    b.AddLathe(profile, Segments);
    return b.Build("Capsule");
}

Mesh MakeCone() {
    // The slope rises 1 over a run of 0.5, so the side faces out along (1, 0.5) in profile.
    const Vec2 slope{1.0f, Radius};
    const Profile side = {{0, 0.5f, slope}, {Radius, -0.5f, slope}};
    MeshBuilder b;
    b.AddLathe(side, Segments);
    b.AddDisc(-0.5f, Radius, Segments, false);
    return b.Build("Cone");
}

Mesh MakeWedge() {
    MeshBuilder b;
    const float h = 0.5f;
    b.AddQuad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0}); // bottom
    b.AddQuad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});      // back
    b.AddQuad({-h, -h, -h}, {-h, h, h}, {h, h, h}, {h, -h, -h}, {0, 1, -1});   // slope
    b.AddFlatTriangle({h, -h, -h}, {h, -h, h}, {h, h, h}, {1, 0, 0});
    b.AddFlatTriangle({-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-1, 0, 0});
    return b.Build("Wedge");
}

} // namespace

Mesh Primitives::Generate(PrimitiveShape shape) {
    switch (shape) {
    case PrimitiveShape::Box:
        return MakeBox();
    case PrimitiveShape::Sphere:
        return MakeSphere();
    case PrimitiveShape::Cylinder:
        return MakeCylinder();
    case PrimitiveShape::Capsule:
        return MakeCapsule();
    case PrimitiveShape::Cone:
        return MakeCone();
    case PrimitiveShape::Wedge:
        return MakeWedge();
    }
    throw std::out_of_range("unknown primitive shape");
}

std::shared_ptr<const Mesh> Primitives::Get(PrimitiveShape shape) {
    // Made all at once on first use (once, even when engines on several threads ask at the same time)
    // and kept for the program's life; they never change, so sharing them is safe.
    static const std::array<std::shared_ptr<const Mesh>, Names.size()> cache = [] {
        std::array<std::shared_ptr<const Mesh>, Names.size()> made;
        for (std::size_t i = 0; i < made.size(); ++i) {
            made[i] = std::make_shared<const Mesh>(Generate(static_cast<PrimitiveShape>(i)));
        }
        return made;
    }();
    return cache.at(static_cast<std::size_t>(shape));
}

std::shared_ptr<const Mesh> Primitives::Find(std::string_view name) {
    for (std::size_t i = 0; i < Names.size(); ++i) {
        if (Names[i] == name) {
            return Get(static_cast<PrimitiveShape>(i));
        }
    }
    return nullptr;
}

} // namespace Kiln
