// The band of difficulty a generated level must fall in. A level's difficulty is its tightest margin as a
// fraction of the count that reaches it (LevelDifficulty): 0.1 means the hardest objective leaves the
// best path a tenth of its teeth, 0.5 half of them. Lower is harder. A band is written "LO..HI" with
// 0 < LO <= HI < 1: a margin of 0 cannot be won (an objective needs strictly more teeth than its cost).
#pragma once

#include <string>
#include <string_view>

namespace Varnholt::Tools {

struct DifficultyBand {
    // From generous to about as tight as the hardest hand-made levels.
    static constexpr double DefaultLow = 0.10;
    static constexpr double DefaultHigh = 0.35;

    double low = DefaultLow;
    double high = DefaultHigh;

    bool Contains(double difficulty) const { return difficulty >= low && difficulty <= high; }
    // "0.1..0.35"
    std::string Text() const;
    // Throws UsageError naming what is wrong with the text.
    static DifficultyBand Parse(std::string_view text);
};

} // namespace Varnholt::Tools
