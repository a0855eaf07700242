// The base of the framework's movement controllers. It owns what every controller does the same way at
// the first move of a level: the hint panel goes away and the level timer restarts, so that the logged
// level time runs from the player's first move. Controllers supply the three reactions.
#pragma once

#include "runtime/Behaviour.hpp"

namespace Quillbeam::Gameplay::Controls {

class Movement : public Kiln::Behaviour {
public:
    // False until the first move of the level.
    bool FirstTouch() const { return _firstTouch; }

protected:
    void SetFirstTouch(bool firstTouch) { _firstTouch = firstTouch; }

    virtual void OnFirstMove() = 0;
    virtual void OnMove() = 0;
    virtual void OnStop() = 0;
    // The first call hides the hint panel, restarts the game timer and calls OnFirstMove; every call
    // then calls OnMove.
    virtual void Move();
    virtual void Stop();

private:
    bool _firstTouch = false;
};

} // namespace Quillbeam::Gameplay::Controls
