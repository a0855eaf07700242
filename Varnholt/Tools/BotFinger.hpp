// The bot's one finger on the screen: it goes down, moves and lifts only through input events, which
// it appends to the frame's list. Being the first touch, it also drives the pointer. A move is never
// faster than MaxSpeed, and the finger never leaves the screen.
#pragma once

#include "core/Types.hpp"
#include "input/InputEvent.hpp"

#include <vector>

namespace Varnholt::Tools {

class BotFinger {
public:
    static constexpr float MaxSpeed = 4000.0f; // game pixels per second
    static constexpr int FingerId = 0;

    bool IsDown() const { return _down; }
    Kiln::Vec2 Position() const { return _position; }

    void Down(Kiln::Vec2 position, std::vector<Kiln::InputEvent>& out);
    void Up(std::vector<Kiln::InputEvent>& out);
    // Moves sideways by at most MaxSpeed * frameSeconds toward `dx` pixels, staying within
    // [minX, maxX]. Returns the pixels actually moved.
    float MoveX(float dx, float frameSeconds, float minX, float maxX, std::vector<Kiln::InputEvent>& out);

private:
    Kiln::Vec2 _position{0, 0};
    bool _down = false;
};

} // namespace Varnholt::Tools
