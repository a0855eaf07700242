// Turns variable frame times into fixed physics steps: 1/50 s each, at most 5 per frame. Time that
// would need more catch-up steps than that is dropped, so a long stall never snowballs.
#pragma once

namespace Kiln {

class FixedStepper {
public:
    static constexpr float Step = 1.0f / 50.0f;
    static constexpr int MaxStepsPerFrame = 5;

    // Adds a frame's time and returns how many fixed steps to run this frame.
    int Advance(float frameTime);
    float Accumulated() const { return _accumulated; }

private:
    float _accumulated = 0;
};

} // namespace Kiln
