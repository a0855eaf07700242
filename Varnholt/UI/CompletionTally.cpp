#include "Varnholt/UI/CompletionTally.hpp"

#include "tween/TweenSystem.hpp"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

namespace Varnholt::UI {

std::string CompletionTally::EarnedText(int earned) {
    return fmt::format("+{}", earned);
}

std::string CompletionTally::TotalText(int total) {
    return fmt::format("TOTAL {}", total);
}

std::string CompletionTally::TeethText(int teeth) {
    return fmt::format("{} {} AT THE FINISH", teeth, teeth == 1 ? "TOOTH" : "TEETH");
}

void CompletionTally::Show(int earned, int total, int teeth) {
    _earned = earned;
    _total = total;
    _teeth = teeth;
    if (Kiln::TextLabel* label = _earnedText.Get()) {
        label->SetText(EarnedText(earned));
    }
    if (Kiln::TextLabel* label = _teethText.Get()) {
        label->SetText(TeethText(teeth));
    }
    // Counted in 64 bits: a total near the int limit minus a negative "earned" must not overflow.
    const std::int64_t from = static_cast<std::int64_t>(total) - earned;
    ShowTotal(static_cast<int>(from));
    if (earned == 0 || countUpSeconds <= 0) {
        ShowTotal(total);
        return;
    }
    Systems<Kiln::TweenSystem>().Float(
        &Object(), 0.0f, 1.0f, countUpSeconds,
        [this, from](float progress) {
            const auto step = static_cast<std::int64_t>(std::lround(progress * static_cast<float>(_earned)));
            ShowTotal(static_cast<int>(from + step));
        },
        Kiln::TweenOptions().SetDelay(countUpDelay).SetEase(Kiln::Ease::OutCubic));
}

void CompletionTally::ShowTotal(int shown) {
    _shownTotal = shown;
    if (Kiln::TextLabel* label = _totalText.Get()) {
        label->SetText(TotalText(shown));
    }
}

} // namespace Varnholt::UI
