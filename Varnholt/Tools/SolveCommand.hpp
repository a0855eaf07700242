// The solver over the content (--solve): loads the content as the validator does, solves every level
// the game manager lists (or one), and prints a table per level: each objective and the finish with its
// cost, the best and the worst tooth count that can arrive there, and the margin (best minus cost; for a
// gift, its highest draw), then the gates no path can take. With a folder it also writes each level's
// best and worst paths there as records ("Level 3 best.record") that --replay plays.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>

namespace Varnholt::Tools {

class SolveCommand {
public:
    explicit SolveCommand(std::filesystem::path content) : _content(std::move(content)) {}

    // False when the content cannot be loaded or a level does not exist.
    bool Run(std::ostream& out, std::optional<int> level, const std::filesystem::path& paths);

private:
    std::filesystem::path _content;
};

} // namespace Varnholt::Tools
