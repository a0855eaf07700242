// The completion panel's tally: the coins this level earned, counted up onto the total, and the teeth
// that reached the finish. The count-up is display only: the coin bar and the stored "coin" hold the
// final total from the moment the level is completed; the total label merely catches up with it over
// `countUpSeconds` (after `countUpDelay`, while the panel pops in). A missing label is skipped.
#pragma once

#include "Quillbeam/UI/UIObject.hpp"
#include "ui/TextLabel.hpp"

#include <cstddef>

namespace Varnholt::UI {

class CompletionTally : public Quillbeam::UI::UIObject {
public:
    float countUpDelay = 0.3f;
    float countUpSeconds = 1.0f;

    // Makes the labels' room for their texts; called when the scene is made (the panel is inactive until
    // the level is completed, and showing it then allocates nothing).
    void ReserveTexts();
    // Shows the tally ("+24", "TOTAL 124", "10 TEETH AT THE FINISH" or "1 TOOTH AT THE FINISH") and starts
    // the count-up from total - earned to total.
    void Show(int earned, int total, int teeth);

    int Earned() const { return _earned; }
    int Total() const { return _total; }
    int Teeth() const { return _teeth; }
    // The total as the label shows it now.
    int ShownTotal() const { return _shownTotal; }

    static auto Fields() {
        return Kiln::FieldList(Kiln::Field("countUpDelay", &CompletionTally::countUpDelay),
                               Kiln::Field("countUpSeconds", &CompletionTally::countUpSeconds),
                               Kiln::Field("_earnedText", &CompletionTally::_earnedText),
                               Kiln::Field("_totalText", &CompletionTally::_totalText),
                               Kiln::Field("_teethText", &CompletionTally::_teethText));
    }

private:
    // Room each label keeps for its text.
    static constexpr std::size_t TextRoom = 32;

    void ShowTotal(int shown);

    Kiln::Ref<Kiln::TextLabel> _earnedText;
    Kiln::Ref<Kiln::TextLabel> _totalText;
    Kiln::Ref<Kiln::TextLabel> _teethText;
    int _earned = 0;
    int _total = 0;
    int _teeth = 0;
    int _shownTotal = 0;
};

} // namespace Varnholt::UI
