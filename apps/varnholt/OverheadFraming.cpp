/*
 * Shows a long level as side-by-side screen columns, by cutting its box along z into pieces and
 * looking down on each with its own camera placement. TrackOf measures the level in world space,
 * and the constructor widens such a box by the margins and picks the number of columns that gives
 * the largest scale. ColumnX and ColumnWidth then give a column's pixels, PieceStart and PieceEnd
 * its stretch of z, and Place aims a camera at that stretch. Those methods are const and read the
 * state the constructor settled, so columns can be placed in any order.
 */
#include "OverheadFraming.hpp"

#include "Varnholt/Gameplay/Level.hpp"
#include "physics/Collider.hpp"
#include "render/MeshFilter.hpp"
#include "render/MeshRenderer.hpp"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace VarnholtApp {

namespace {

constexpr int FittingRounds = 5;
constexpr float Filled = 0.97f; // of the column's half size, on the tighter side

struct Extent {
    Kiln::Bounds bounds;
    bool any = false;

    // The first box replaces the default bounds instead of growing them, so their initial value
    // never leaks into the result. For later boxes the two opposite corners are enough, because
    // the boxes are axis-aligned.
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

// Adds the object and its descendants depth first. An inactive object ends the walk for its whole
// subtree, and an object with both a drawn mesh and an enabled collider contributes both boxes.
void Walk(const Kiln::SceneObject& object, Extent& extent) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    const auto* filter = object.GetComponent<Kiln::MeshFilter>();
    const auto* renderer = object.GetComponent<Kiln::MeshRenderer>();
    if (filter && filter->mesh && renderer && renderer->Enabled()) {
        // Mesh bounds are in the mesh's own space and need the object's matrix; the collider's
        // bounds below are added as they come.
        extent.Add(filter->mesh->Bounds().Transformed(object.Transform().LocalToWorld()));
    }
    if (const auto* collider = object.GetComponent<Kiln::Collider>(); collider && collider->Enabled()) {
        extent.Add(collider->Bounds());
    }
    for (const Kiln::Transform* child : object.Transform().Children()) {
        Walk(child->Object(), extent);
    }
}

// How far the farthest corner of the box lies from the screen's centre, as a fraction of the half size.
float Spread(const Kiln::Camera& camera, const Kiln::Bounds& box, Kiln::Vec2 screenSize) {
    float spread = 0;
    const Kiln::Vec3 min = box.Min();
    const Kiln::Vec3 max = box.Max();
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick min or max per axis, so 0 to 7 visits all eight corners: i
        // = 5 (binary 101) gives max.x, min.y, max.z.
        const Kiln::Vec3 corner{(i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z};
        const Kiln::Vec3 screen = camera.WorldToScreenPoint(corner, screenSize);
        const Kiln::Vec2 half = screenSize * 0.5f;
        // Both axes are measured from the centre and the larger one wins, so 1 means a corner
        // touches an edge. On a screen 200 wide, a corner at x = 150 gives |150 - 100| / 100 =
        // 0.5.
        spread =
            std::max({spread, std::abs(screen.x - half.x) / half.x, std::abs(screen.y - half.y) / half.y});
    }
    return spread;
}

} // namespace

// Width and height are raised to at least 1, which keeps the scales below from being zero or
// negative for an empty window.
OverheadFraming::OverheadFraming(const Kiln::Bounds& track, int width, int height)
    : _track(track), _width(std::max(width, 1)), _height(std::max(height, 1)) {
    // Extents are half sizes, so each margin is added on both sides and the full size grows by
    // twice as much.
    _track.extents += Kiln::Vec3(SideMargin, 0, EndMargin);
    const float across = _track.Size().x;
    // Length of the track as seen on the tilted screen: ground length shrinks by the sine of the
    // pitch, and height shows up by its cosine.
    const float along = _track.Size().z * std::sin(glm::radians(PitchDegrees)) +
                        _track.Size().y * std::cos(glm::radians(PitchDegrees));
    float best = 0;
    for (int columns = 1; columns <= MaxColumns; ++columns) {
        // Pixels per world unit with this many columns: more columns narrow each strip but shorten
        // its piece. For 1600 x 900 pixels, across 10 and along 200, five columns give min(32,
        // 22.5) = 22.5, six give min(26.7, 27) = 26.7 and seven give min(22.9, 31.5) = 22.9, so
        // six wins if MaxColumns allows it.
        const float scale = std::min(static_cast<float>(_width) / static_cast<float>(columns) / across,
                                     static_cast<float>(_height) * static_cast<float>(columns) / along);
        // The small factor makes a tie or a mere rounding gain keep the lower number of columns.
        if (scale > best * 1.0001f) {
            best = scale;
            _columns = columns;
        }
    }
}

Kiln::Bounds OverheadFraming::TrackOf(const Kiln::World& world, std::span<const Kiln::Vec3> path) {
    Extent extent;
    for (const Kiln::SceneObject* root : world.Roots()) {
        // Other roots are skipped, so objects outside a level's hierarchy do not widen the box.
        if (root->GetComponent<Varnholt::Gameplay::Level>()) {
            Walk(*root, extent);
        }
    }
    for (const Kiln::Vec3& point : path) {
        // A path point counts as a box of zero size, so the path stays in view even where no mesh
        // or collider covers it. With no boxes and no points the result is a default Bounds.
        extent.Add({point, Kiln::Vec3(0)});
    }
    return extent.bounds;
}

int OverheadFraming::ColumnX(int column) const {
    // Multiplying before dividing spreads the remainder and makes the strips meet without gaps:
    // width 100 in 3 columns starts at 0, 33 and 66 and ends at 100, giving widths 33, 33 and 34.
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
    const Kiln::Vec3 min{_track.Min().x, _track.Min().y, PieceStart(column)};
    const Kiln::Vec3 max{_track.Max().x, _track.Max().y, PieceEnd(column)};
    const Kiln::Bounds piece = Kiln::Bounds::FromMinMax(min, max);
    Kiln::Transform& transform = camera.Transform();
    // The rotation comes before the loop because Forward, used for each position, depends on it.
    transform.SetEulerAngles({PitchDegrees, 0, 0});
    camera.SetFieldOfView(FieldOfView);
    // The full diagonal of the piece, twice the distance from its centre to a corner, so near and
    // far planes set this far either side of the centre leave room around the box.
    const float reach = glm::length(piece.extents) * 2;
    float distance = reach / std::tan(glm::radians(FieldOfView) * 0.5f);
    // Each round measures the spread from the current position and scales the distance by it: a
    // spread of 0.485 halves the distance, since 0.485 / 0.97 = 0.5. One round is not exact,
    // because corners nearer than the centre shift more than farther ones.
    for (int round = 0; round < FittingRounds; ++round) {
        transform.SetPosition(piece.center - transform.Forward() * distance);
        camera.SetNearPlane(std::max(distance - reach, 0.3f));
        camera.SetFarPlane(distance + reach);
        // Near a plan view a point's offset on screen shrinks in proportion to the distance.
        distance *= Spread(camera, piece, screenSize) / Filled;
    }
    // The last round changed the distance after placing the camera, so position and planes are set
    // once more to match it.
    transform.SetPosition(piece.center - transform.Forward() * distance);
    camera.SetNearPlane(std::max(distance - reach, 0.3f));
    camera.SetFarPlane(distance + reach);
}

} // namespace VarnholtApp
