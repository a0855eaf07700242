// A record of a run: everything a replay needs to play it again, frame for frame.
//
// The file is JSON lines. The first line is the header:
//   {"varnholt_record":1,"seed":42,"options":{"levels":3,"bot":"careful","level":null,
//    "content":"/path/to/content"},"store":{"attempt":0,"coin":12,"level":4}}
// holding the seed, the options that shape the run, and every value of the save store at the start.
// The lines after it are the run's input, in the one input-timeline format (Kiln::InputTimeline) keyed
// by the run's frame number, the same format scripted input and the bots' output use.
#pragma once

#include "Varnholt/Tools/BotKind.hpp"

#include "input/InputTimeline.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Varnholt::Tools {

class Recording {
public:
    static constexpr int FormatVersion = 1;

    struct Header {
        std::uint64_t seed = 0;
        int levels = 1;
        BotKind bot = BotKind::Careful;
        std::optional<int> level;
        std::string content;
        std::vector<std::pair<std::string, int>> store;

        friend bool operator==(const Header&, const Header&) = default;
    };

    Header header;
    Kiln::InputTimeline input;

    std::string ToText() const;
    // Throws RecordingError naming the line.
    static Recording Parse(std::string_view text);

    // Throws RecordingError when the file cannot be written or read.
    void Save(const std::filesystem::path& file) const;
    static Recording Load(const std::filesystem::path& file);

private:
    static Header ParseHeader(std::string_view line);
};

} // namespace Varnholt::Tools
