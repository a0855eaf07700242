#include "Varnholt/Tools/OverheadFraming.hpp"

#include "Varnholt/Gameplay/Level.hpp"
#include "physics/Collider.hpp"
#include "render/MeshFilter.hpp"
#include "render/MeshRenderer.hpp"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace Varnholt::Tools {

namespace {

constexpr int FittingRounds = 5;
constexpr float Filled = 0.97f;       // of the column's half size, on the tighter side
constexpr float NearlyAsLarge = 0.9f; // of the largest scale, when choosing the number of columns

struct Extent {
    Kiln::Bounds bounds;
    bool any = false;

    void Add(const Kiln::Bounds& box) {
        if (!any) {
            bounds = box;
            any = true;
            return;
        }
        bounds.Encapsulate(box.Min());
        bounds.Encapsulate(box.Max());
    }
};

// What is drawn (the road, say) and what is played (gates, objectives, the finish).
void Walk(const Kiln::SceneObject& object, Extent& drawn, Extent& played) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    const auto* filter = object.GetComponent<Kiln::MeshFilter>();
    const auto* renderer = object.GetComponent<Kiln::MeshRenderer>();
    if (filter && filter->mesh && renderer && renderer->Enabled()) {
        drawn.Add(filter->mesh->Bounds().Transformed(object.Transform().LocalToWorld()));
    }
    if (const auto* collider = object.GetComponent<Kiln::Collider>(); collider && collider->Enabled()) {
        played.Add(collider->Bounds());
    }
    for (const Kiln::Transform* child : object.Transform().Children()) {
        Walk(child->Object(), drawn, played);
    }
}

// How far the farthest corner of the box lies from the screen's centre, as a fraction of the half size.
float Spread(const Kiln::Camera& camera, const Kiln::Bounds& box, Kiln::Vec2 screenSize) {
    float spread = 0;
    const Kiln::Vec3 min = box.Min();
    const Kiln::Vec3 max = box.Max();
    for (int i = 0; i < 8; ++i) {
        const Kiln::Vec3 corner{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
        const Kiln::Vec3 screen = camera.WorldToScreenPoint(corner, screenSize);
        const Kiln::Vec2 half = screenSize * 0.5f;
        spread =
            std::max({spread, std::abs(screen.x - half.x) / half.x, std::abs(screen.y - half.y) / half.y});
    }
    return spread;
}

} // namespace

OverheadFraming::OverheadFraming(const Kiln::Bounds& track, int width, int height)
    : _track(track), _width(std::max(width, 1)), _height(std::max(height, 1)) {
    _track.extents += Kiln::Vec3(SideMargin, 0, EndMargin);
    const float across = _track.Size().x;
    // As Place fits them: the ground, seen at the tilt, nearly from straight above.
    const float along = _track.Size().z * std::sin(glm::radians(PitchDegrees)) +
                        GroundDepth * std::cos(glm::radians(PitchDegrees));
    const auto scaleFor = [&](int columns) {
        return std::min(static_cast<float>(_width) / static_cast<float>(columns) / across,
                        static_cast<float>(_height) * static_cast<float>(columns) / along);
    };
    float best = 0;
    for (int columns = 1; columns <= MaxColumns; ++columns) {
        best = std::max(best, scaleFor(columns));
    }
    // The fewest columns that come close to the largest picture: more columns than the track needs
    // would show ground beyond its ends.
    _columns = 1;
    while (_columns < MaxColumns && scaleFor(_columns) < best * NearlyAsLarge) {
        ++_columns;
    }
}

Kiln::Bounds OverheadFraming::TrackOf(const Kiln::World& world, std::span<const Kiln::Vec3> path) {
    Extent drawn;
    Extent played;
    for (const Kiln::SceneObject* root : world.Roots()) {
        if (root->GetComponent<Varnholt::Gameplay::Level>()) {
            Walk(*root, drawn, played);
        }
    }
    for (const Kiln::Vec3& point : path) {
        played.Add({point, Kiln::Vec3(0)});
    }
    if (!played.any) {
        return drawn.bounds;
    }
    // Across and in height all of it; along the track from the start to the last thing played, so
    // that a road running on past the finish does not take a column.
    Extent all = played;
    if (drawn.any) {
        all.Add(drawn.bounds);
    }
    const Kiln::Vec3 min{all.bounds.Min().x, all.bounds.Min().y, played.bounds.Min().z};
    const Kiln::Vec3 max{all.bounds.Max().x, all.bounds.Max().y, played.bounds.Max().z};
    return Kiln::Bounds::FromMinMax(min, max);
}

int OverheadFraming::ColumnX(int column) const {
    return _width * column / _columns;
}

int OverheadFraming::ColumnWidth(int column) const {
    return ColumnX(column + 1) - ColumnX(column);
}

float OverheadFraming::PieceStart(int column) const {
    return _track.Min().z + _track.Size().z * static_cast<float>(column) / static_cast<float>(_columns);
}

float OverheadFraming::PieceEnd(int column) const {
    return PieceStart(column + 1);
}

void OverheadFraming::Place(Kiln::Camera& camera, int column, Kiln::Vec2 screenSize) const {
    // Fitted on the first piece's ground; every piece has the same size, so the distance serves all.
    const float ground = _track.Min().y;
    const Kiln::Bounds piece = Kiln::Bounds::FromMinMax({_track.Min().x, ground, PieceStart(0)},
                                                        {_track.Max().x, ground + GroundDepth, PieceEnd(0)});
    Kiln::Transform& transform = camera.Transform();
    transform.SetEulerAngles({PitchDegrees, 0, 0});
    camera.SetFieldOfView(FieldOfView);
    const float reach = glm::length(_track.extents) * 2;
    float distance = reach / std::tan(glm::radians(FieldOfView) * 0.5f);
    const auto aim = [&](const Kiln::Vec3& centre) {
        transform.SetPosition(centre - transform.Forward() * distance);
        camera.SetNearPlane(std::max(distance - reach, 0.3f));
        camera.SetFarPlane(distance + reach);
    };
    for (int round = 0; round < FittingRounds; ++round) {
        aim(piece.center);
        // Near a plan view a point's offset on screen shrinks in proportion to the distance.
        distance *= Spread(camera, piece, screenSize) / Filled;
    }
    aim(piece.center);
    // The ground a column shows, before and past the point at its centre: the pieces follow one
    // another without a gap or an overlap. What the columns show beyond the track is shared out
    // before its start and past its end.
    const float before = piece.center.z - GroundAt(camera, {screenSize.x / 2, 0}, screenSize, ground).z;
    const float past =
        GroundAt(camera, {screenSize.x / 2, screenSize.y}, screenSize, ground).z - piece.center.z;
    const float shown = before + past;
    const float slack = std::max(shown * static_cast<float>(_columns) - _track.Size().z, 0.0f);
    const float start = _track.Min().z - slack / 2 + shown * static_cast<float>(column);
    aim({piece.center.x, piece.center.y, start + before});
}

Kiln::Vec3 OverheadFraming::GroundAt(const Kiln::Camera& camera, Kiln::Vec2 screenPoint,
                                     Kiln::Vec2 screenSize, float ground) {
    const Kiln::Vec3 near = camera.ScreenToWorldPoint({screenPoint.x, screenPoint.y, 1}, screenSize);
    const Kiln::Vec3 far = camera.ScreenToWorldPoint({screenPoint.x, screenPoint.y, 2}, screenSize);
    const Kiln::Vec3 along = far - near;
    const float t = std::abs(along.y) > 1e-6f ? (ground - near.y) / along.y : 0;
    return near + along * t;
}

} // namespace Varnholt::Tools
