/*
 * Each frame Update installs the press filter, brings layout up to date and only then walks the
 * input's presses, so their hit tests see current rectangles. A press remembers the button it
 * began over in `_presses`, and its end hits the canvases again and compares the two. Raycast and
 * ButtonAt share the scratch vectors `_order` and `_hits`, so neither may be entered again while
 * it runs. Canvases and buttons are held through Ref and checked or purged before use.
 */
#include "ui/UISystem.hpp"

#include "ui/Button.hpp"
#include "ui/Canvas.hpp"
#include "ui/RectTransform.hpp"
#include "ui/UIRaycaster.hpp"

#include <algorithm>

namespace Kiln {

UISystem::UISystem(Kiln::World& world) : _world(world) {
    world.AddListener(*this);
    std::vector<Canvas*> found;
    for (SceneObject* root : world.Roots()) {
        root->GetComponentsInChildren<Canvas>(found, true);
    }
    for (Canvas* canvas : found) {
        AddCanvas(*canvas);
    }
}

UISystem::~UISystem() {
    _world.RemoveListener(*this);
    if (_filtered) {
        _filtered->SetPressFilter(nullptr);
    }
}

void UISystem::AddCanvas(Canvas& canvas) {
    const Ref<Canvas> ref(&canvas);
    // A canvas added twice keeps its first place in the list, which decides who is on top among
    // equal sorting orders.
    if (std::find(_canvases.begin(), _canvases.end(), ref) == _canvases.end()) {
        _canvases.push_back(ref);
    }
}

void UISystem::DropDeadCanvases() {
    std::erase_if(_canvases, [](const Ref<Canvas>& canvas) { return !canvas; });
}

void UISystem::InstallPressFilter(Input& input) {
    if (_filtered == &input) {
        return;
    }
    // The filter captures `this`, so an input that is no longer served must not keep it.
    if (_filtered) {
        _filtered->SetPressFilter(nullptr);
    }
    input.SetPressFilter([this](Vec2 position) { return ButtonAt(position) != nullptr; });
    _filtered = &input;
}

void UISystem::LayOutLater(SceneObject& object) {
    _waiting.emplace_back(&object);
}

void UISystem::ParentChanged(SceneObject& object) {
    LayOutLater(object);
}

void UISystem::LayOutWaiting() {
    // Index loop: a layout may re-parent and so add to the list.
    for (std::size_t i = 0; i < _waiting.size(); ++i) {
        if (SceneObject* object = _waiting[i].Get()) {
            RectTransform::LayOutTree(*object);
        }
    }
    _waiting.clear();
}

void UISystem::Layout() {
    DropDeadCanvases();
    LayOutWaiting();
    for (const Ref<Canvas>& ref : _canvases) {
        if (Canvas* canvas = ref.Get(); canvas && canvas->Object().ActiveInHierarchy() && canvas->IsRoot()) {
            canvas->Refresh();
        }
    }
}

void UISystem::Raycast(Vec2 screenPoint, std::vector<UIRaycastHit>& results) {
    results.clear();
    DropDeadCanvases();
    _order.clear();
    for (const Ref<Canvas>& ref : _canvases) {
        // No null check is needed here, because DropDeadCanvases has just removed the dead refs.
        if (Canvas* canvas = ref.Get(); canvas->IsActiveAndEnabled() && canvas->IsRoot()) {
            _order.push_back(canvas);
        }
    }
    // Topmost first: higher sorting order, then the later added of equal ones. Sorted by insertion, which
    // keeps equal ones in order in place (a stable library sort borrows a buffer from the heap, at every
    // touch); there are only ever a few canvases.
    std::reverse(_order.begin(), _order.end());
    // Canvases A, B, C added with orders 0, 5, 0 are reversed to C, B, A and end as B, C, A. The
    // strict comparison is what keeps C ahead of A.
    for (std::size_t i = 1; i < _order.size(); ++i) {
        Canvas* canvas = _order[i];
        std::size_t to = i;
        for (; to > 0 && _order[to - 1]->SortingOrder() < canvas->SortingOrder(); --to) {
            _order[to] = _order[to - 1];
        }
        _order[to] = canvas;
    }
    for (const Canvas* canvas : _order) {
        UIRaycaster::RaycastTree(canvas->Object(), screenPoint, results);
    }
}

Button* UISystem::ButtonAt(Vec2 screenPoint) {
    Raycast(screenPoint, _hits);
    if (_hits.empty()) {
        return nullptr;
    }
    const SceneObject* top = _hits.front().object.Get();
    Button* button = top ? top->GetComponentInParent<Button>() : nullptr;
    return button && button->IsActiveAndEnabled() && button->Interactable() ? button : nullptr;
}

void UISystem::Update(Input& input) {
    InstallPressFilter(input);
    Layout();
    for (const UiPress& press : input.UiPresses()) {
        switch (press.phase) {
        case TouchPhase::Began:
            Began(press.id, press.position);
            break;
        case TouchPhase::Ended:
            Ended(press.id, press.position);
            break;
        case TouchPhase::Canceled:
            Forget(press.id);
            break;
        // Moves are ignored, so a press that slides off its button and back before coming up still
        // clicks.
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            break;
        }
    }
}

void UISystem::Began(int id, Vec2 position) {
    // An id that begins again without having ended would otherwise leave two entries, and Ended
    // would find the stale one first.
    Forget(id);
    _presses.push_back({id, Ref<Button>(ButtonAt(position))});
}

void UISystem::Ended(int id, Vec2 position) {
    const auto it =
        std::find_if(_presses.begin(), _presses.end(), [id](const Press& p) { return p.id == id; });
    if (it == _presses.end()) {
        return;
    }
    Button* pressed = it->button.Get();
    // The button is read before this erase, which invalidates `it`, and the entry is gone before
    // Click runs.
    _presses.erase(it);
    if (pressed && pressed == ButtonAt(position)) {
        pressed->Click();
    }
}

void UISystem::Forget(int id) {
    std::erase_if(_presses, [id](const Press& p) { return p.id == id; });
}

} // namespace Kiln
