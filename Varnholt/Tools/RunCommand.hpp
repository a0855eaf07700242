// A headless run as the command line asks for it: a fresh one (seeded, on the data folder's store or on
// a throwaway store holding one level) or the replay of a record, with its trace, record and sound
// files. The readable log goes to `out`; what went wrong, and the timing when asked, to `err`. A file
// that cannot be written is a UsageError and a record that cannot be read a RecordingError, before
// anything runs.
#pragma once

#include "Varnholt/Tools/BotKind.hpp"
#include "Varnholt/Tools/Recording.hpp"
#include "Varnholt/Tools/RunSettings.hpp"

#include "backends/process/DirectoryLock.hpp"
#include "storage/KeyValueStore.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace Varnholt::Tools {

struct RunRequest {
    std::optional<std::uint64_t> seed; // none: a random one
    int levels = 1;
    BotKind bot = BotKind::Careful;
    std::optional<int> level; // set: this level on a throwaway store
    std::filesystem::path content;
    bool contentGiven = false; // false: a replay plays on the content folder of its record
    std::filesystem::path dataDir;
    std::filesystem::path replay;
    std::filesystem::path trace;
    std::filesystem::path record;
    std::filesystem::path audioOut;
    bool timing = false;
};

class RunCommand {
public:
    RunCommand(RunRequest request, std::ostream& out, std::ostream& err)
        : _options(std::move(request)), _out(out), _err(err) {}

    // True when the run played all its level endings and wrote all its files.
    bool Execute();

    // A throwaway store in memory holding `values`.
    static std::unique_ptr<Kiln::KeyValueStore>
    StoreWith(const std::vector<std::pair<std::string, int>>& values);

private:
    void PrepareFresh(RunSettings& settings, Recording::Header& header);
    void PrepareReplay(RunSettings& settings, const Recording& replay);

    RunRequest _options;
    std::unique_ptr<Kiln::DirectoryLock> _dataLock; // the data directory's, held until the run is over
    std::ostream& _out;
    std::ostream& _err;
};

} // namespace Varnholt::Tools
