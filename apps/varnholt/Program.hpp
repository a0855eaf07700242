// The program `varnholt`: reads the command line and runs what it asks for, a headless run (with its
// record or replay), play in a window, a screenshot, level previews, the content validator or the level
// check. Kept apart
// from main() so that the tests drive the whole program with arguments and read what it writes.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace VarnholtApp {

class Program {
public:
    static constexpr int Success = 0;
    static constexpr int Failure = 1;
    static constexpr int BadUsage = 2;

    // `args` without the program name; `programPath` is argv[0] (for the content folder beside it).
    // `displayPresent`: whether a window can be shown (main asks the environment); with it, and the
    // window backend built, a run plays in a window unless --headless is given.
    static int Run(const std::vector<std::string>& args, const std::filesystem::path& programPath,
                   std::ostream& out, std::ostream& err, bool displayPresent = false);

    // The content folder: the one given, else a "content" folder beside the program, else the source
    // tree's (set at build time).
    static std::filesystem::path ContentFolder(const std::filesystem::path& given,
                                               const std::filesystem::path& programPath);
};

} // namespace VarnholtApp
