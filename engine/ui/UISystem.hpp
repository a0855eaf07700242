// Runs the UI for one world each frame: lays out the canvases for the current screen and turns the
// presses that the input gave to the UI into button clicks.
//
// The input hands a press to the UI when it begins over a button (the press filter this system installs
// asks ButtonAt). Such a press clicks its button when it comes up over the same button; a press that
// ends elsewhere, is cancelled, or whose button went away, clicks nothing. Only the topmost hit counts:
// an image that catches raycasts above a button shields it.
//
// Layout is kept current by changes (see RectTransform); each frame this system only checks the
// screen's size for every active root canvas and lays out what was re-parented since the last frame (it
// listens to the world for that).
//
// Canvases make themselves known when enabled (while this system is registered with the world); the
// system also finds the canvases that exist when it is made. It must outlive the input it filters, or the
// input must be gone first; on destruction it removes its press filter.
#pragma once

#include "core/Types.hpp"
#include "input/Input.hpp"
#include "scene/World.hpp"
#include "ui/UIRaycastHit.hpp"

#include <vector>

namespace Kiln {

class Button;
class Canvas;

class UISystem : private WorldListener {
public:
    explicit UISystem(Kiln::World& world);
    ~UISystem() override;
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    void AddCanvas(Canvas& canvas);

    // Makes `input` ask this system whether a press belongs to the UI. Update does it too.
    void InstallPressFilter(Input& input);
    // Once per frame, after the input's BeginFrame: lays out, then clicks the buttons whose presses ended.
    void Update(Input& input);
    // Brings every active root canvas up to the current screen and lays out what waits for it.
    void Layout();
    // Lays out the subtree of `object` at the next Layout (it was re-parented, or lost its Canvas or
    // RectTransform).
    void LayOutLater(SceneObject& object);

    // Hits under the point across every active root canvas, topmost first (higher sortingOrder first; at
    // the same order the canvas added later is on top). Replaces `results`.
    void Raycast(Vec2 screenPoint, std::vector<UIRaycastHit>& results);
    // The button a press at this point would go to: the topmost hit's own or nearest ancestor's Button,
    // when it is active, enabled and interactable. Null otherwise.
    Button* ButtonAt(Vec2 screenPoint);

private:
    struct Press {
        int id;
        Ref<Button> button;
    };

    void Began(int id, Vec2 position);
    void Ended(int id, Vec2 position);
    void Forget(int id);
    void DropDeadCanvases();
    void LayOutWaiting();
    void ParentChanged(SceneObject& object) override;

    Kiln::World& _world;
    std::vector<Ref<Canvas>> _canvases; // in the order they were added
    std::vector<Canvas*> _order;        // scratch: canvases sorted for a raycast
    std::vector<UIRaycastHit> _hits;    // scratch for ButtonAt
    std::vector<Press> _presses;
    std::vector<ObjectRef> _waiting; // subtrees to lay out at the next Layout
    Input* _filtered = nullptr;
};

} // namespace Kiln
