// The path a level preview draws: the careful bot plays one level headless on a throwaway store, with
// the level check's seeds (so the path is the one --check-levels reports on), and the runner's position
// is kept every time it has moved PointSpacing or more since the last kept point, up to the level's
// first ending. A level that does not end within the stuck time, or content that fails to load, gives
// the path up to there and a message.
#pragma once

#include "core/Types.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace Varnholt::Tools {

struct PreviewPath {
    static constexpr float PointSpacing = 0.25f;
    static constexpr double StuckSeconds = 600;

    std::vector<Kiln::Vec3> points;
    bool ended = false;
    bool completed = false;
    std::string message; // why it did not end, when it did not

    static PreviewPath Play(const std::filesystem::path& content, int level);
};

} // namespace Varnholt::Tools
