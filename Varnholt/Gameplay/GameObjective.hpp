// The counted objective on the track: it costs `value` teeth, shown on its count badge, whose colour
// runs from the configured minColor to maxColor as the cost grows toward the configured maxValue. The
// stack needs strictly more teeth than the cost; with fewer the objective is still eaten, and then the
// level fails, leaving the player stopped. On a pass the teeth go back into their places and the run
// resumes.
//
// A gift box hides its cost ("???" in maxColor) while the box is eaten, which costs no teeth; then the
// objective switches to the gift inside, reveals the cost (drawn from the box's [minValue, maxValue)),
// pushes the teeth out and lets them close in on the gift's parts, and eats the gift with that cost.
//
// Timing of one eating phase with n parts: parts vanish every time / n seconds from its start and the
// call after the last part completes the phase; teeth are spent every time / value seconds, all `value`
// of them before the phase completes, unless the engaged teeth run out first, which completes it early.
#pragma once

#include "Varnholt/Gameplay/Objective.hpp"

#include <string_view>

namespace Varnholt::UI {
class UICount;
} // namespace Varnholt::UI

namespace Varnholt::Gameplay {

class Giftbox;

class GameObjective : public Objective {
public:
    static constexpr std::string_view TypeName = "GameObjective";
    static constexpr std::string_view PrepareState = "PrepareObjective";
    static constexpr std::string_view EatingState = "Objective";
    static constexpr std::string_view NormalState = "Normal";
    static constexpr float ReturnSeconds = 1.0f; // teeth tween back into their places

    int value = 0; // teeth this objective spends; drawn at Initialize for a gift box

    static auto Fields() {
        return std::tuple_cat(Objective::Fields(),
                              Kiln::FieldList(Kiln::Field("value", &GameObjective::value),
                                              Kiln::Field("_valueUi", &GameObjective::_valueUi)));
    }

    bool IsFail() const { return _isFail; }
    // The stack's size when the player arrived: what the failure panel sets against the cost.
    int TeethBrought() const { return _teethBrought; }
    UI::UICount* ValueUi() const;

    // The badge fraction clamp(value / maxValue, 0, 1); for a maxValue of 0 or below, 1 for a positive
    // value and 0 otherwise.
    static float ColorFraction(int value, int maxValue);

protected:
    void OnPlayerEnterObjective() override;
    void OnDestroyTooth() override;
    Kiln::Routine StartObjective() override;
    void Initialize() override;

private:
    Giftbox* BoxBeingEaten() const;
    void RefreshBadge();
    void ScheduleSteps(float firstDelay, bool spendTeeth);
    void CancelSteps();
    // Switches to the gift inside the box and sends the teeth out to its parts.
    void OpenGift(const Giftbox& box);
    void Release();

    Kiln::Ref<UI::UICount> _valueUi;
    bool _isFail = false;
    int _teethBrought = 0;
};

} // namespace Varnholt::Gameplay
