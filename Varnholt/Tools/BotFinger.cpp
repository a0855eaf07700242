/*
 * Keeps the finger's state and the event list in step: a second Down, or an Up or MoveX while
 * lifted, changes nothing and adds no event.
 */
#include "Varnholt/Tools/BotFinger.hpp"

#include <algorithm>

namespace Varnholt::Tools {

void BotFinger::Down(Kiln::Vec2 position, std::vector<Kiln::InputEvent>& out) {
    if (_down) {
        return;
    }
    _down = true;
    _position = position;
    out.push_back({Kiln::InputEventKind::TouchDown, FingerId, _position});
}

void BotFinger::Up(std::vector<Kiln::InputEvent>& out) {
    if (!_down) {
        return;
    }
    _down = false;
    out.push_back({Kiln::InputEventKind::TouchUp, FingerId, _position});
}

float BotFinger::MoveX(float dx, float frameSeconds, float minX, float maxX,
                       std::vector<Kiln::InputEvent>& out) {
    if (!_down) {
        return 0;
    }
    const float reach = MaxSpeed * frameSeconds;
    // With 0.01 s the reach is 40 pixels: from x = 500, a dx of 100 ends at 540, or at 520 with a
    // return of 20 if maxX is 520.
    const float x = std::clamp(_position.x + std::clamp(dx, -reach, reach), minX, maxX);
    const float moved = x - _position.x;
    if (moved != 0) {
        _position.x = x;
        out.push_back({Kiln::InputEventKind::TouchMove, FingerId, _position});
    }
    return moved;
}

} // namespace Varnholt::Tools
