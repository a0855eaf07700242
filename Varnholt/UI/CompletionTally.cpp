/*
 * Writes the earned coins and teeth once, then drives the total label with a tween from the total
 * before the level to the new one. Show sets the fields first, because the tween's callback reads
 * the earned count back from them on later frames.
 */
#include "Varnholt/UI/CompletionTally.hpp"

#include "tween/TweenSystem.hpp"

#include <cmath>
#include <cstdint>

namespace Varnholt::UI {

void CompletionTally::ReserveTexts() {
    for (Kiln::Ref<Kiln::TextLabel>* label : {&_earnedText, &_totalText, &_teethText}) {
        if (Kiln::TextLabel* text = label->Get()) {
            text->ReserveText(TextRoom);
        }
    }
}

void CompletionTally::Show(int earned, int total, int teeth) {
    _earned = earned;
    _total = total;
    _teeth = teeth;
    if (Kiln::TextLabel* label = _earnedText.Get()) {
        label->SetFormattedText("+{}", earned);
    }
    if (Kiln::TextLabel* label = _teethText.Get()) {
        label->SetFormattedText("{} {} AT THE FINISH", teeth, teeth == 1 ? "TOOTH" : "TEETH");
    }
    // Counted in 64 bits: a total near the int limit minus a negative "earned" must not overflow.
    const std::int64_t from = static_cast<std::int64_t>(total) - earned;
    // Shown before the tween starts, so the label already holds the old total during the delay.
    ShowTotal(static_cast<int>(from));
    if (earned == 0 || countUpSeconds <= 0) {
        ShowTotal(total);
        return;
    }
    Systems<Kiln::TweenSystem>().Float(
        &Object(), 0.0f, 1.0f, countUpSeconds,
        [this, from](float progress) {
            // With 24 earned of 124, the count starts at 100; an eased progress of 0.5 gives step
            // 12 and shows 112.
            const auto step = static_cast<std::int64_t>(std::lround(progress * static_cast<float>(_earned)));
            ShowTotal(static_cast<int>(from + step));
        },
        Kiln::TweenOptions().SetDelay(countUpDelay).SetEase(Kiln::Ease::OutCubic));
}

void CompletionTally::ShowTotal(int shown) {
    _shownTotal = shown;
    if (Kiln::TextLabel* label = _totalText.Get()) {
        label->SetFormattedText("TOTAL {}", shown);
    }
}

} // namespace Varnholt::UI
