/*
 * Routes the pointer to the start, growth and end of a stroke. The line renderer itself stores the
 * points, and its position count serves as the stroke's length for the limit, the progress bar and
 * the final check. At release the points are copied out, CreateResult builds an object from them,
 * and the game manager is told last. ClearDraw is the shared way of dropping a stroke, and every
 * area test goes through IsPositionInAny.
 */
#include "Quillbeam/Gameplay/Draw/DrawCanvas.hpp"

#include "Quillbeam/Data/DrawMeshTemplateData.hpp"
#include "Quillbeam/Gameplay/Draw/DrawResult.hpp"
#include "Quillbeam/Interfaces/IDrawableGame.hpp"
#include "Quillbeam/Manager/BaseGameManager.hpp"
#include "input/Input.hpp"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>

namespace Quillbeam::Gameplay::Draw {

namespace {

Kiln::SceneObject* ObjectOf(const Kiln::Ref<Kiln::RectTransform>& area) {
    return area ? &area->Object() : nullptr;
}

} // namespace

void DrawCanvas::OnCreate() {
    _graphicRaycaster = GetComponent<Kiln::UIRaycaster>();
    _animator = GetComponent<Kiln::Animator>();
    RefreshProgressBar();
}

void DrawCanvas::OnFrame() {
    if (_isFinished) {
        return;
    }
    const Kiln::Input* input = World().System<Kiln::Input>();
    if (!input) {
        return;
    }
    const Kiln::Vec2 position = input->PointerPosition();
    if (input->GetPointerDown()) {
        BeginStroke(position);
    } else if (input->GetPointer() && _isDrawing) {
        // Needs _isDrawing, so a press outside the start area does nothing even if the pointer is
        // then dragged inside.
        ContinueStroke(position);
    } else if (input->GetPointerUp() && _isDrawing) {
        FinishDrawing();
    }
}

// Without a draw-start area a stroke may start anywhere in the draw area. A miss also clears a
// drawing flag left by a tap whose press and release fell into one frame (which laid no point).
void DrawCanvas::BeginStroke(Kiln::Vec2 position) {
    const std::array<Kiln::SceneObject*, 1> start = {_hasDrawStartArea ? ObjectOf(_drawStartArea)
                                                                       : ObjectOf(_drawArea)};
    _isDrawing = IsPositionInAny(position, start);
}

void DrawCanvas::ContinueStroke(Kiln::Vec2 position) {
    // Both areas count while drawing, so a stroke can begin in a start area that lies outside the
    // draw area and cross over.
    const std::array<Kiln::SceneObject*, 2> areas = {ObjectOf(_drawArea),
                                                     _hasDrawStartArea ? ObjectOf(_drawStartArea) : nullptr};
    if (!IsPositionInAny(position, areas)) {
        // Leaving drops the whole stroke, and coming back with the pointer still held does not
        // resume it: a new press is needed.
        ClearDraw();
        return;
    }
    // With a spacing of 8, a pointer 5 pixels away lays nothing and one 20 pixels away lays a
    // single point, with none filled in between. The area test comes first, so leaving is noticed
    // even after a short step.
    if (!_lineRenderer || glm::distance(_lastDrawPosition, position) < distanceBetweenPoints) {
        return;
    }
    const int count = LinePositionCount();
    if (maxPoint != 0 && count > maxPoint) {
        // Reaching the limit does not end the stroke: it stops growing, and the release can still
        // finish it.
        return;
    }
    _lastDrawPosition = position;
    // The slot must exist before it is written: with 5 points the count grows to 6 and the new
    // point goes to index 5.
    _lineRenderer->SetPositionCount(count + 1);
    _lineRenderer->SetPosition(count, {position.x, position.y, PointDepth});
    RefreshProgressBar();
}

void DrawCanvas::FinishDrawing() {
    const int count = LinePositionCount();
    // At least one point, whatever minNeedPoint says: the mesh is pivoted on the first one.
    if (count < minNeedPoint || count == 0) {
        ClearDraw();
        return;
    }
    _isDrawing = false;
    // Set before the result is built, so the canvas closes and plays its animation even when
    // CreateResult returns null.
    _isFinished = true;
    // Needs no null check: without a line renderer the count is 0 and the method has already
    // returned.
    const std::vector<Kiln::Vec3>& line = _lineRenderer->Positions();
    DrawResult* result = CreateResult(std::vector<Kiln::Vec3>(line.begin(), line.end()));
    if (_animator) {
        _animator->SetTrigger(DisappearTrigger);
    }
    if (!result) {
        return;
    }
    // The cast gives null both for a missing manager and for one without the interface, so one
    // test covers both.
    if (auto* game = dynamic_cast<Interfaces::IDrawableGame*>(Manager::BaseGameManager::Instance())) {
        game->OnDrawFinished(*result);
    }
}

DrawResult* DrawCanvas::CreateResult(std::vector<Kiln::Vec3> positions) {
    const Kiln::SceneObject* prefab = drawResultPrefab.Get();
    if (!prefab) {
        return nullptr;
    }
    Kiln::Transform* parent = _drawResultTargetRoot ? &_drawResultTargetRoot->Transform() : nullptr;
    Kiln::SceneObject& copy = World().Copy(*prefab, parent);
    DrawResult* result = copy.GetComponent<DrawResult>();
    if (!result) {
        return nullptr;
    }
    // The first point is read before the vector is moved away on the next line. The vector must
    // not be empty, which the count check in FinishDrawing ensures.
    const Helpers::PointsToMeshOptions options{positions.front(), widthMultiply, skipPointStep};
    result->templateData = Data::DrawMeshTemplateData::Create(std::move(positions), options);
    // Comes after templateData is set, because the body is built from it.
    result->Create();
    return result;
}

void DrawCanvas::Disable() {
    Object().SetActive(false);
}

void DrawCanvas::ClearDraw() {
    if (_lineRenderer) {
        _lineRenderer->SetPositionCount(0);
    }
    _isDrawing = false;
    RefreshProgressBar();
}

void DrawCanvas::RefreshProgressBar() {
    // A limit of 0 would be the divisor below. With a limit of 128, 32 laid points show 0.75.
    if (maxPoint == 0 || !_progressBar) {
        return;
    }
    _progressBar->SetProgress(1.0f - static_cast<float>(LinePositionCount()) / static_cast<float>(maxPoint));
}

bool DrawCanvas::IsPositionInAny(Kiln::Vec2 pos, std::span<Kiln::SceneObject* const> objs) {
    // Old hits are cleared first, so without a raycaster the list stays empty, the answer is false
    // and no stroke can start.
    _raycastResults.clear();
    if (_graphicRaycaster) {
        _graphicRaycaster->Raycast(pos, _raycastResults);
    }
    for (const Kiln::UIRaycastHit& hit : _raycastResults) {
        const Kiln::SceneObject* object = hit.object.Get();
        // An unset area is a null entry in objs; testing object first keeps a hit whose object is
        // gone from matching it.
        if (object && std::find(objs.begin(), objs.end(), object) != objs.end()) {
            return true;
        }
    }
    return false;
}

int DrawCanvas::LinePositionCount() const {
    return _lineRenderer ? _lineRenderer->PositionCount() : 0;
}

} // namespace Quillbeam::Gameplay::Draw
