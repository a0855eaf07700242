// Generated levels for designers, made from a content folder's own parts (LevelParts) and kept only when
// the solver finds them in the asked band of difficulty.
//
// A level is a run of stages, each one to three rows of two gates (one per lane) and a counted objective,
// then the finish, spaced as the hand-made levels are and no longer than the content's longest level
// (its road ends somewhere), or one stage of one row when that is longer still. Rows offer a good and a bad
// gate, two good ones of different kinds (adding or multiplying: a real choice) or two bad ones. The costs
// are set stage by stage from the solver: for each objective, the most teeth any path brings it is solved
// with the costs before it in place, and the cost leaves a margin drawn inside the band. The finished draft
// is written as a template file, built as the game builds one, checked as the validator checks a level, and
// solved again: it is kept when its difficulty (LevelDifficulty) is inside the band, every gate can be taken,
// the best path finishes and the worst does not (so a careless player loses it). Otherwise it is drawn
// again, at most MaxAttempts times.
//
// The seed is the only randomness. Each level place has a stream of its own (from the seed and the place),
// so a level drawn again leaves the others as they were, and the same seed gives the same files.
#pragma once

#include "Varnholt/Tools/DifficultyBand.hpp"
#include "Varnholt/Tools/LevelParts.hpp"
#include "Varnholt/Tools/ValidationRules.hpp"

#include "Varnholt/Definitions/MultiplierType.hpp"
#include "core/Random.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Kiln {
class SceneObject;
class TemplateLibrary;
} // namespace Kiln

namespace Varnholt::Tools {

struct SolverLevel;

class LevelGenerator {
public:
    static constexpr int MaxAttempts = 200;

    struct Level {
        int number = 0;
        std::string path; // the template's resource path: "Templates/Levels/Level 13"
        std::string text; // the file
        double difficulty = 0;
        int stages = 0;
        int bestAtFinish = 0;
    };

    LevelGenerator(const LevelParts& parts, const ValidationRules& rules, std::uint64_t seed,
                   DifficultyBand band);

    // A level for place `number` (from 1) that passes every check above. Each call for the same place
    // continues that place's draws. The templates it names are loaded through `templates` (a library on
    // the content folder the level goes into). Throws std::runtime_error after MaxAttempts failed draws.
    Level Next(int number, Kiln::TemplateLibrary& templates);

    // Beside the content's last level: "Templates/Levels/Level 13".
    std::string PathFor(int number) const;

private:
    struct Gate {
        Varnholt::Definitions::MultiplierType type = Varnholt::Definitions::MultiplierType::Sum;
        int value = 0;
    };
    struct Row {
        Gate left;
        Gate right;
    };
    struct Stage {
        std::vector<Row> rows;
        std::string breakable;
        int cost = 1;
    };
    using Draft = std::vector<Stage>;
    struct Layout {
        std::vector<std::vector<int>> rowZ; // per stage
        std::vector<int> objectiveZ;
        int finishZ = 0;
    };

    Draft Draw(Kiln::Random& random) const;
    static Layout LayOut(const Draft& draft);
    void Fit(Draft& draft) const;
    static Gate DrawGate(Kiln::Random& random, Varnholt::Definitions::MultiplierType type);
    bool SetCosts(Draft& draft, const SolverLevel& placeholder, Kiln::Random& random) const;
    std::string Write(const Draft& draft, int number) const;
    // Why a written draft is refused, or none when it is kept.
    std::optional<std::string> Refusal(const Kiln::SceneObject& level, int number, Level& kept) const;
    Kiln::SceneObject& Build(const std::string& text, int number, Kiln::TemplateLibrary& templates) const;
    Kiln::Random& StreamFor(int number);

    const LevelParts& _parts;
    const ValidationRules& _rules;
    std::uint64_t _seed;
    DifficultyBand _band;
    std::map<int, Kiln::Random> _streams;
};

} // namespace Varnholt::Tools
