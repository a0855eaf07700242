// How a level preview frames the whole track in one picture. The track (the level copy's gates,
// objectives and finish, and the runner's path) is long and narrow, so it is cut along its length into
// pieces shown side by side as columns of the picture, as many as make it largest: the first piece
// (the start) on the left, each running from the bottom of its column (nearer the start) to the top.
//
// Each column is seen by a camera from far above with a narrow field of view, so that sizes barely
// change along the piece (close to a plan view), tilted forward so that the gates' signs, which face
// the runner, still read. The camera's distance is fitted with the engine's own projection until the
// piece's ground fills its column.
#pragma once

#include "core/Bounds.hpp"
#include "render/Camera.hpp"
#include "scene/World.hpp"

#include <span>

namespace Varnholt::Tools {

class OverheadFraming {
public:
    static constexpr float PitchDegrees = 62;
    static constexpr float FieldOfView = 6;
    static constexpr float SideMargin = 1.5f; // world units beside the track
    static constexpr float EndMargin = 3;     // before the start and past the finish
    static constexpr int MaxColumns = 8;
    static constexpr float GroundDepth = 0.5f; // of the track's bottom, fitted into each column

    // `track` in world space; the picture is `width` x `height` pixels.
    OverheadFraming(const Kiln::Bounds& track, int width, int height);

    // The extent of the level copy in `world` and of `path`: across and in height, everything drawn or
    // colliding; along the track, what is played (colliders and the path).
    static Kiln::Bounds TrackOf(const Kiln::World& world, std::span<const Kiln::Vec3> path);

    int Columns() const { return _columns; }
    int ColumnX(int column) const;     // the column's first pixel
    int ColumnWidth(int column) const; // its width in pixels
    // The track's length cut in equal pieces, one a column: the least each column shows. A column
    // whose shape is taller than its piece shows more: the pieces then grow alike, so that no ground
    // shows twice, and the rest is shared out before the start and past the end.
    float PieceStart(int column) const;
    float PieceEnd(int column) const;
    // Places the camera (and sets its angle and planes) to show that column's piece on a screen of
    // `screenSize` game pixels (the column's own).
    void Place(Kiln::Camera& camera, int column, Kiln::Vec2 screenSize) const;

private:
    // Where the ray through a screen point meets the ground plane (y = ground).
    static Kiln::Vec3 GroundAt(const Kiln::Camera& camera, Kiln::Vec2 screenPoint, Kiln::Vec2 screenSize,
                               float ground);

    Kiln::Bounds _track;
    int _width;
    int _height;
    int _columns = 1;
};

} // namespace Varnholt::Tools
