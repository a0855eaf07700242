// The balance report (--balance-report DIR): a static page (index.html, no script, no network) that
// shows, for every level the game lists, the tooth count along the track in four plays of it: the
// careful and the careless bot as --check-levels plays them, and the solver's best and worst paths
// steered by PathFollower. Each level's plot is also written beside the page (level-01.svg, ...), with
// the difficulty curve across levels (difficulty.svg), inline in the page as well.
//
// A level's difficulty is its tightest margin as a fraction: over its objectives, the least of (the most
// teeth any path brings there minus the cost, its highest draw for a gift) divided by that most. 100% is
// a free objective, 0% one that only the best path can pay, below 0 one that no path can pay. A level
// without objectives has no point on the curve.
#pragma once

#include "Varnholt/Tools/BalancePlot.hpp"
#include "Varnholt/Tools/ToothProfile.hpp"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Varnholt::Tools {

class BalanceReport {
public:
    struct Objective {
        std::string name;
        float z = 0; // where the runner's centre is when it reaches it
        int minCost = 0;
        int maxCost = 0;
        std::optional<int> best; // the most and the fewest teeth any path brings there
        std::optional<int> worst;
    };
    struct Level {
        int number = 0;
        float startZ = 0;
        float finishZ = 0;
        std::vector<Objective> objectives; // in track order
        bool played = false;               // a level without a finish is not: it would only get stuck
        ToothProfile careful;
        ToothProfile careless;
        ToothProfile best;
        ToothProfile worst;
    };

    explicit BalanceReport(std::filesystem::path content) : _content(std::move(content)) {}

    // Plays and solves every level; false (with the reason on `out`) when the content gives no level.
    bool Measure(std::ostream& out);
    const std::vector<Level>& Levels() const { return _levels; }

    static std::optional<float> TightestMargin(const Level& level);
    // The frame a level's plot is drawn in (its track from the start past the finish, its counts).
    static BalancePlot PlotFrame(const Level& level);
    static std::string Plot(const Level& level);
    std::string Difficulty() const;
    std::string Page() const;

    // Measures, then writes the page and the pictures into `directory`; says what it wrote on `out`.
    bool Run(const std::filesystem::path& directory, std::ostream& out);

private:
    static std::string LevelSection(const Level& level);

    std::filesystem::path _content;
    std::vector<Level> _levels;
};

} // namespace Varnholt::Tools
