// The finish at the end of every level: the whole stack eats its breakable object, so every tooth is
// spent and nothing can fail. Once the object is eaten and `time` more seconds have passed, the level is
// completed, the coin bar's total is stored under "coin", and confetti bursts around the eaten object
// every 0.5 to 1.5 seconds for as long as the scene lives.
//
// Timing from the takeover at 0, with delay d, n parts and c teeth: the teeth fly for d seconds; from d
// a part vanishes every time / n seconds and a tooth is spent every time / c seconds; whichever step
// finds nothing left at about d + time completes the objective, and the level is completed at about
// d + 2 time. With no teeth the tooth step spends nothing and the part step completes it.
//
// Presentation around those steps: at the takeover the runner's progress widget shows the whole road;
// at completion the completion panel's tally shows the coins this level earned (the coin bar's total
// now against its total when the level was built, which is when the finish is created) and the teeth
// that reached the finish. The closing wait holds the camera on the eaten object's place and slowly
// closes in on it (to ClosingPushIn of its distance), so that the wait reads as a held shot.
#pragma once

#include "Varnholt/Gameplay/Objective.hpp"

#include <string_view>

namespace Kiln {
class Animator;
} // namespace Kiln

namespace Varnholt::Gameplay {

class FinishObjective : public Objective {
public:
    static constexpr std::string_view TypeName = "FinishObjective";
    static constexpr std::string_view FinishState = "Finish";
    static constexpr std::string_view CoinKey = "coin";
    static constexpr std::string_view ConfettiPoolTag = "Confetti";
    static constexpr float ConfettiRadius = 5.0f;
    static constexpr float ConfettiMinSeconds = 0.5f;
    static constexpr float ConfettiMaxSeconds = 1.5f;
    static constexpr float ClosingPushIn = 0.7f;

    // The creation step: the base's, frames ready for the finish's routines, then the finish's own
    // animation controller.
    void OnCreate() override;

protected:
    void OnPlayerEnterObjective() override;
    void OnDestroyTooth() override {}
    Kiln::Routine StartObjective() override;

private:
    void CompleteLevel();
    void ShowTally() const;
    void PushInCamera() const;
    Kiln::Routine Confetti();

    Kiln::Ref<Kiln::Animator> _animator;
    int _coinsAtStart = 0;
    int _teethAtFinish = 0;
};

} // namespace Varnholt::Gameplay
