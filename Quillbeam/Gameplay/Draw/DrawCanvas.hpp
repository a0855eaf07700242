// A screen area on which the player draws one line with a finger (or the mouse: the engine's pointer
// follows the primary finger). While the pointer is held, points are laid at least
// distanceBetweenPoints pixels apart into a line renderer, and a progress bar shows the share of the
// allowed length still free. When the pointer lifts with enough points the line is frozen into a
// DrawMeshTemplateData, a copy of drawResultPrefab is made under _drawResultTargetRoot and builds its
// body from it (DrawResult::Create), the canvas fires its "Disappear" animation trigger, and a game
// manager that implements IDrawableGame is told.
//
// States: idle -> drawing (a press on the draw-start area) -> idle again (the pointer leaves both
// areas, or the stroke is too short at release) or finished (a long enough stroke). A finished canvas
// takes no more input: it serves one stroke. The UI raycaster and the RectTransforms of the canvas's
// own subtree decide what the pointer is over.
//
// The press frame lays no point. _lastDrawPosition is kept between strokes, so a stroke's first point
// is laid once the pointer is distanceBetweenPoints away from where the last stroke ended. The line
// grows while it holds at most maxPoint positions, so a stroke ends with at most maxPoint + 1 points;
// maxPoint 0 means no limit and no progress bar.
//
// A canvas without a draw-start area (_hasDrawStartArea off) lets a stroke start anywhere inside the
// draw area. A stroke is kept only with at least one point, whatever minNeedPoint says, so a tap that
// laid none is dropped.
#pragma once

#include "Quillbeam/UI/Game/ProgressBar.hpp"
#include "animation/Animator.hpp"
#include "render/LineRenderer.hpp"
#include "runtime/Behaviour.hpp"
#include "ui/RectTransform.hpp"
#include "ui/UIRaycastHit.hpp"
#include "ui/UIRaycaster.hpp"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace Quillbeam::Gameplay::Draw {

class DrawResult;

class DrawCanvas : public Kiln::Behaviour {
public:
    static constexpr std::string_view TypeName = "DrawCanvas";
    static constexpr std::string_view DisappearTrigger = "Disappear";
    // The z of every laid point: the line sits just in front of the canvas.
    static constexpr float PointDepth = -1;

    Kiln::ObjectRef drawResultPrefab;
    float distanceBetweenPoints = 8.0f;
    std::int32_t minNeedPoint = 24;
    std::int32_t maxPoint = 128;
    float widthMultiply = 1.0f;
    std::int32_t skipPointStep = 1;

    bool HasProgressBar() const { return maxPoint != 0; }
    bool IsDrawing() const { return _isDrawing; }
    bool IsFinished() const { return _isFinished; }

    // Deactivates the canvas's own object (for an animation event or a UI control).
    void Disable();
    void ClearDraw();
    void FinishDrawing();
    void RefreshProgressBar();
    // True when a UI raycast at pos (screen pixels) hits at least one of objs; the hits are kept in
    // _raycastResults.
    bool IsPositionInAny(Kiln::Vec2 pos, std::span<Kiln::SceneObject* const> objs);

    void OnCreate() override;
    void OnFrame() override;

    static auto Fields() {
        using D = DrawCanvas;
        return Kiln::FieldList(
            Kiln::Field("drawResultPrefab", &D::drawResultPrefab),
            Kiln::Field("_drawResultTargetRoot", &D::_drawResultTargetRoot),
            Kiln::Field("_drawArea", &D::_drawArea), Kiln::Field("_lineRenderer", &D::_lineRenderer),
            Kiln::Field("distanceBetweenPoints", &D::distanceBetweenPoints),
            Kiln::Field("_hasDrawStartArea", &D::_hasDrawStartArea),
            Kiln::Field("_drawStartArea", &D::_drawStartArea), Kiln::Field("minNeedPoint", &D::minNeedPoint),
            Kiln::Field("maxPoint", &D::maxPoint), Kiln::Field("_progressBar", &D::_progressBar),
            Kiln::Field("widthMultiply", &D::widthMultiply), Kiln::Field("skipPointStep", &D::skipPointStep));
    }

private:
    void BeginStroke(Kiln::Vec2 position);
    void ContinueStroke(Kiln::Vec2 position);
    int LinePositionCount() const;
    // Copies the result template, gives it the drawing and builds it; null without a usable template.
    DrawResult* CreateResult(std::vector<Kiln::Vec3> positions);

    Kiln::ObjectRef _drawResultTargetRoot;
    Kiln::Ref<Kiln::RectTransform> _drawArea;
    Kiln::Ref<Kiln::LineRenderer> _lineRenderer;
    bool _hasDrawStartArea = false;
    Kiln::Ref<Kiln::RectTransform> _drawStartArea;
    Kiln::Ref<UI::Game::ProgressBar> _progressBar;
    Kiln::Ref<Kiln::UIRaycaster> _graphicRaycaster;
    Kiln::Ref<Kiln::Animator> _animator;
    bool _isDrawing = false;
    bool _isFinished = false;
    std::vector<Kiln::UIRaycastHit> _raycastResults;
    Kiln::Vec2 _lastDrawPosition{0, 0};
};

} // namespace Quillbeam::Gameplay::Draw
