// The finish at the end of every level: the whole stack eats its breakable object, so every tooth is
// spent and nothing can fail. Once the object is eaten and `time` more seconds have passed, the level is
// completed, the coin bar's total is stored under "coin", and confetti bursts around the eaten object
// every 0.5 to 1.5 seconds for as long as the scene lives.
//
// Timing from the takeover at 0, with delay d, n parts and c teeth: the teeth fly for d seconds; from d
// a part vanishes every time / n seconds and a tooth is spent every time / c seconds; whichever step
// finds nothing left at about d + time completes the objective, and the level is completed at about
// d + 2 time. With no teeth the tooth step spends nothing and the part step completes it.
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

    // The creation step: the base's, then the finish's own animation controller.
    void OnCreate() override;

protected:
    void OnPlayerEnterObjective() override;
    void OnDestroyTooth() override {}
    Kiln::Routine StartObjective() override;

private:
    void CompleteLevel();
    Kiln::Routine Confetti();

    Kiln::Ref<Kiln::Animator> _animator;
};

} // namespace Varnholt::Gameplay
