#include "drawdata/LabelLayer.hpp"

#include <glm/common.hpp>

#include <algorithm>
#include <array>

namespace Kiln {
namespace {

// Clip w below this is at or behind the eye: the label is not on the screen there.
constexpr float NearestDepth = 1e-3f;
// Moving up is settled against the nearer labels again after each move (a lift can meet a label
// higher up); a few rounds settle any frame's labels.
constexpr int LiftRounds = 4;

Rect Raised(Rect rect, float pixels) {
    rect.y += pixels;
    return rect;
}

} // namespace

float LabelLayer::Clearance(float gap) {
    return std::clamp(gap / FadeMargin, 0.0f, 1.0f);
}

float LabelLayer::Gap(const Rect& a, const Rect& b) {
    const Vec2 apart = glm::max(a.Min() - b.Max(), b.Min() - a.Max());
    return std::max(apart.x, apart.y);
}

float LabelLayer::LiftToClear(const Rect& label, const Rect& nearer) {
    if (Gap(label, nearer) >= FadeMargin) {
        return 0;
    }
    const float sideways = std::max(nearer.x - label.Max().x, label.x - nearer.Max().x);
    const float needed = nearer.Max().y + FadeMargin - label.y;
    // From below, the lift grows from nothing (the label's top a margin under the nearer's bottom) to
    // all of it (their centres level): the label slides up under the nearer one, hidden there, rather
    // than jumping over it.
    const float risen = label.Max().y - (nearer.y - FadeMargin);
    const float rising = std::clamp(risen / ((nearer.height + label.height) * 0.5f + FadeMargin), 0.0f, 1.0f);
    return std::max(needed, 0.0f) * (1 - Clearance(sideways)) * rising;
}

void LabelLayer::Arrange(DrawList& list) {
    if (!list.hasCamera) {
        return;
    }
    const Mat4 viewProjection = list.projection * list.view;
    for (WorldLabel& label : list.worldLabels) {
        Place(label, list, viewProjection);
    }
    SortNearestFirst(list);
    for (std::size_t first = 0; first < _nearestFirst.size();) {
        const float groupDepth = list.worldLabels[_nearestFirst[first]].depth;
        std::size_t end = first + 1;
        while (end < _nearestFirst.size() &&
               list.worldLabels[_nearestFirst[end]].depth <= groupDepth + DepthTie) {
            ++end;
        }
        const float lift = GroupLift(first, end, list);
        for (std::size_t placed = first; placed < end; ++placed) {
            WorldLabel& label = list.worldLabels[_nearestFirst[placed]];
            if (!label.onScreen) {
                continue;
            }
            if (lift > 0) {
                Lift(label, lift, list, viewProjection);
            }
            label.opacity = std::min(UiClearance(label.screen, list), NearerClearance(label, first, list));
            for (std::size_t q = label.firstQuad; q < label.endQuad; ++q) {
                list.worldQuads[q].color.w *= label.opacity;
            }
        }
        first = end;
    }
}

// The screen bounds of the label's quad corners, and its depth: the clip w of its anchor, as
// Camera::WorldToScreenPoint gives it.
void LabelLayer::Place(WorldLabel& label, const DrawList& list, const Mat4& viewProjection) {
    label.opacity = 1;
    label.lift = 0;
    label.depth = (viewProjection * Vec4(label.anchor, 1)).w;
    label.onScreen = label.depth > NearestDepth;
    Vec2 low{0, 0};
    Vec2 high{0, 0};
    bool any = false;
    for (std::size_t q = label.firstQuad; q < label.endQuad && label.onScreen; ++q) {
        const QuadInstance& quad = list.worldQuads[q];
        const std::array corners{quad.center - quad.axisX - quad.axisY, quad.center + quad.axisX - quad.axisY,
                                 quad.center + quad.axisX + quad.axisY,
                                 quad.center - quad.axisX + quad.axisY};
        for (const Vec3& corner : corners) {
            const Vec4 clip = viewProjection * Vec4(corner, 1);
            if (clip.w <= NearestDepth) {
                label.onScreen = false;
                break;
            }
            const Vec2 pixel = (Vec2(clip) / clip.w * 0.5f + 0.5f) * list.screenSize;
            low = any ? glm::min(low, pixel) : pixel;
            high = any ? glm::max(high, pixel) : pixel;
            any = true;
        }
    }
    label.screen = Rect::FromMinMax(low, high);
}

float LabelLayer::UiClearance(const Rect& screen, const DrawList& list) {
    float clearance = 1;
    for (const UiRect& ui : list.uiRects) {
        clearance = std::min(clearance, Clearance(Gap(screen, ui.screen)));
    }
    return clearance;
}

// `placed` is the index (in nearest-first order) of a label placed before this one's group.
bool LabelLayer::YieldsTo(const WorldLabel& label, std::size_t placed, const DrawList& list) const {
    const WorldLabel& nearer = list.worldLabels[_nearestFirst[placed]];
    return nearer.onScreen && nearer.opacity > 0 && nearer.depth < label.depth - DepthTie;
}

// Against the labels placed before its group, each as far as it is drawn.
float LabelLayer::NearerClearance(const WorldLabel& label, std::size_t groupFirst,
                                  const DrawList& list) const {
    float clearance = 1;
    for (std::size_t i = 0; i < groupFirst; ++i) {
        if (YieldsTo(label, i, list)) {
            const WorldLabel& nearer = list.worldLabels[_nearestFirst[i]];
            const float hidden = 1 - Clearance(Gap(label.screen, nearer.screen));
            clearance = std::min(clearance, 1 - nearer.opacity * hidden);
        }
    }
    return clearance;
}

// The most any label of the group [first, end) must move up to clear the labels placed before it.
float LabelLayer::GroupLift(std::size_t first, std::size_t end, const DrawList& list) const {
    float lift = 0;
    for (int round = 0; round < LiftRounds; ++round) {
        float needed = lift;
        for (std::size_t member = first; member < end; ++member) {
            const WorldLabel& label = list.worldLabels[_nearestFirst[member]];
            for (std::size_t i = 0; label.onScreen && i < first; ++i) {
                if (YieldsTo(label, i, list)) {
                    const Rect& nearer = list.worldLabels[_nearestFirst[i]].screen;
                    needed = std::max(needed, lift + LiftToClear(Raised(label.screen, lift), nearer));
                }
            }
        }
        needed = std::min(needed, MaxLift);
        if (needed <= lift) {
            break;
        }
        lift = needed;
    }
    return lift;
}

// Moves the label's quads along the camera's up by `pixels` at its depth, then places it again.
void LabelLayer::Lift(WorldLabel& label, float pixels, DrawList& list, const Mat4& viewProjection) {
    const float worldPerPixel = 2 * label.depth / (list.screenSize.y * list.projection[1][1]);
    const Vec3 offset = list.cameraUp * (pixels * worldPerPixel);
    for (std::size_t q = label.firstQuad; q < label.endQuad; ++q) {
        list.worldQuads[q].center += offset;
    }
    label.anchor += offset;
    Place(label, list, viewProjection);
    label.lift = pixels;
}

// An insertion sort, stable (equal depths keep hierarchy order) and without a scratch buffer; a frame
// has a few dozen labels.
void LabelLayer::SortNearestFirst(const DrawList& list) {
    _nearestFirst.resize(list.worldLabels.size());
    for (std::size_t i = 0; i < _nearestFirst.size(); ++i) {
        _nearestFirst[i] = i;
    }
    for (std::size_t i = 1; i < _nearestFirst.size(); ++i) {
        for (std::size_t j = i;
             j > 0 && list.worldLabels[_nearestFirst[j - 1]].depth > list.worldLabels[_nearestFirst[j]].depth;
             --j) {
            std::swap(_nearestFirst[j - 1], _nearestFirst[j]);
        }
    }
}

} // namespace Kiln
