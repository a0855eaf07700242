// The level generator's command (--generate N --seed S --out DIR [--difficulty LO..HI]): writes into DIR
// a complete content folder, the given one with N generated levels (LevelGenerator) after its last and
// the scene's GameManager.levels listing them, so that the game plays it with --content DIR.
//
// The given content must validate without errors (its last level gives the generated ones their parts).
// DIR must be new or empty and may lie neither inside the given content nor inside the shipped one, so
// that nothing is ever overwritten.
// Every generated level is then played by the careful bot, which must win it, and the careless bot,
// which must lose it; a level that breaks this rule is drawn again. Last, the whole folder is validated.
// When anything fails, what was written into DIR is removed again and the reason is printed.
#pragma once

#include "Varnholt/Tools/DifficultyBand.hpp"

#include <cstdint>
#include <filesystem>
#include <ostream>

namespace Varnholt::Tools {

struct LevelParts;
struct ValidationRules;

struct GenerateRequest {
    int count = 0;
    std::uint64_t seed = 0;
    DifficultyBand band;
    std::filesystem::path content;
    std::filesystem::path out;
    std::filesystem::path shipped; // the installed content, never written into either (empty: none)
};

class GenerateCommand {
public:
    static constexpr int MaxLevels = 100;
    // How often a level the bots refuse is drawn again before the command gives up.
    static constexpr int MaxBotRounds = 20;

    explicit GenerateCommand(GenerateRequest request) : _request(std::move(request)) {}

    // Throws UsageError when the count or the folders are refused; false (with the reason written) when the
    // levels cannot be generated.
    bool Run(std::ostream& out);

    // Throws UsageError naming what is wrong with the request.
    static void Check(const GenerateRequest& request);

private:
    bool Generate(std::ostream& out, const LevelParts& parts, const ValidationRules& rules);
    void RemoveOutput() const;

    GenerateRequest _request;
    bool _createdOut = false;
};

} // namespace Varnholt::Tools
