// The level check (--check-levels): plays every level once with the careful bot and once with the
// careless bot, each on a throwaway store whose "level" is that level (the player's save is never
// touched), with fixed seeds so that the table repeats. It prints a table per level (result, teeth at
// the finish, coins, simulated seconds for each bot) and whether the content meets the balance rule:
// the careful bot wins every level, and the careless bot loses at least a third of them. A level that
// gets stuck or cannot be loaded counts as a failure of the content. Under a level the careful bot lost,
// a line says where and why: the objective, its cost, the teeth the bot brought and the most the solver
// finds any path can bring there. A level without a finish is not played: it is an error, in the
// validator's words. Nor is a level whose file does not load: it is an error with its load error, and
// the others are played all the same (see LoadableContent).
//
// Each play runs on an engine of its own, and engines share nothing, so the plays run on all cores at
// once (or on as many threads as asked) and fill the table in level order whatever order they end in:
// the table is the same as when they run one after the other.
#pragma once

#include "Varnholt/Tools/BotKind.hpp"
#include "Varnholt/Tools/RunResult.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Varnholt::Tools {

class Validator;

class LevelCheck {
public:
    static constexpr std::uint64_t GameSeed = 20240601;
    static constexpr std::uint64_t CarefulBotSeed = 11;
    static constexpr std::uint64_t CarelessBotSeed = 23;

    struct Play {
        RunResult::Status status = RunResult::Status::Finished;
        std::string message;
        bool completed = false;
        std::optional<int> finishTeeth;
        int coins = 0;
        double seconds = 0;
        // The objective a lost level ended at: its place among the level's objectives (from 1), its cost
        // and the teeth brought to it.
        struct Loss {
            int objective = 0;
            int cost = 0;
            int teeth = 0;
        };
        std::optional<Loss> loss;
        std::string explanation; // where and why the careful bot lost
    };
    struct LevelRow {
        int level = 0;
        Play careful;
        Play careless;
    };

    // `threads` 0: one per core.
    explicit LevelCheck(std::filesystem::path content, unsigned threads = 0)
        : _content(std::move(content)), _threads(threads) {}

    // Plays every level and prints the table and the verdict. True when the balance rule is met.
    bool Run(std::ostream& out);
    const std::vector<LevelRow>& Rows() const { return _rows; }

    // The verdict on a table: empty when the rule is met, else the reasons.
    static std::vector<std::string> BalanceProblems(const std::vector<LevelRow>& rows);
    // One play of one level (from 1) by one bot, as the check plays it.
    Play PlayLevel(int level, BotKind bot) const { return PlayLevel(_content, level, bot); }

private:
    static Play PlayLevel(const std::filesystem::path& content, int level, BotKind bot);
    // A row per level, the ones without a finish already filled in as errors (they are not played).
    static std::vector<LevelRow> EmptyRows(int count, const Validator& validator);
    void ExplainLosses(Validator& validator);
    // Both bots on every row's level but the unplayable ones (already filled in), on the asked-for
    // number of threads.
    void PlayAll(const std::filesystem::path& content, std::vector<LevelRow>& rows) const;
    static void PrintTable(const std::vector<LevelRow>& rows, std::ostream& out);

    std::filesystem::path _content;
    unsigned _threads;
    std::vector<LevelRow> _rows;
};

} // namespace Varnholt::Tools
