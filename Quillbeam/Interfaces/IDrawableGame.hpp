// Implemented by a game manager that wants to hear of finished drawings: the draw canvas hands it the
// new result object once the stroke has its body.
#pragma once

namespace Quillbeam::Gameplay::Draw {
class DrawResult;
} // namespace Quillbeam::Gameplay::Draw

namespace Quillbeam::Interfaces {

class IDrawableGame {
public:
    virtual ~IDrawableGame() = default;

    virtual void OnDrawFinished(Gameplay::Draw::DrawResult& drawResult) = 0;
};

} // namespace Quillbeam::Interfaces
