// The layer of world labels (sprites and world texts: signs, badges) between the scene and the UI. It
// runs on a gathered draw list, after both collectors, and is the one place where labels are ordered
// against the UI and against each other:
//
//   - every world label lies under the UI: it fades out as it comes within FadeMargin game pixels of a
//     drawn UI rectangle and is hidden where it would touch one, so a translucent panel (a coin bar,
//     say) never shows a label through its text;
//   - nearer labels are in front, and a farther label gives way: where it would come within FadeMargin
//     of a drawn label nearer by more than DepthTie, it moves up above it (along the camera's up, at
//     most MaxLift game pixels), and as far as it still cannot clear it, it fades out as under the UI.
//     Both stay readable: a badge and the sign of the choice behind it, say.
//
// Labels of one depth (the signs of one row) are one group: they do not give way to each other and
// move up together, so a row stays a row. Labels are placed nearest first, each group against the
// labels already placed as they are finally drawn. A farther label is therefore never drawn over a
// nearer one, whatever order their quads are in, so the quads keep the collector's order. Placing
// depends on the frame alone (no state carried), so a single picture shows what play shows. Storage is
// kept from frame to frame; nothing is allocated once the lists have grown.
#pragma once

#include "drawdata/DrawList.hpp"

#include <cstddef>
#include <vector>

namespace Kiln {

class LabelLayer {
public:
    static constexpr float FadeMargin = 24;  // game pixels
    static constexpr float MaxLift = 200;    // game pixels
    static constexpr float DepthTie = 0.05f; // world units along the view

    // Places every label of list.worldLabels on the screen: moves its quads up where it gives way,
    // and scales their alpha by its opacity.
    void Arrange(DrawList& list);

    // How much of a label `gap` game pixels away from a rectangle it yields to may be drawn: 1 from
    // FadeMargin on, 0 where they touch or overlap.
    static float Clearance(float gap);
    // The distance between two rectangles along the axis where they are farthest apart; below zero
    // when they overlap.
    static float Gap(const Rect& a, const Rect& b);
    // How far up `label` moves to clear `nearer` by FadeMargin: nothing when they are that far apart,
    // and less (down to nothing) as they come apart sideways or as the label lies lower under the
    // nearer one, so that a label slides (and fades where it still overlaps) rather than jumps.
    static float LiftToClear(const Rect& label, const Rect& nearer);

private:
    static void Place(WorldLabel& label, const DrawList& list, const Mat4& viewProjection);
    static float UiClearance(const Rect& screen, const DrawList& list);
    bool YieldsTo(const WorldLabel& label, std::size_t placed, const DrawList& list) const;
    float NearerClearance(const WorldLabel& label, std::size_t placed, const DrawList& list) const;
    float GroupLift(std::size_t first, std::size_t end, const DrawList& list) const;
    static void Lift(WorldLabel& label, float pixels, DrawList& list, const Mat4& viewProjection);
    void SortNearestFirst(const DrawList& list);

    std::vector<std::size_t> _nearestFirst; // label indices
};

} // namespace Kiln
