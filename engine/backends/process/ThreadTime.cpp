#include "backends/process/ThreadTime.hpp"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#elif defined(__unix__) || defined(__APPLE__)
#include <ctime>
#endif

namespace Kiln {

#if defined(__EMSCRIPTEN__)
namespace {
// -1 outside node, or where the scheduler's figures cannot be read. (Formatting as C++ would split a
// three-character comparison, so the ones here are the two-character kind.)
EM_JS(double, kiln_main_thread_seconds, (), {
    try {
        if (typeof process != 'object' || !process.versions || !process.versions.node) {
            return -1;
        }
        var fields = require('fs').readFileSync('/proc/self/schedstat', 'utf8').split(' ');
        var nanoseconds = Number(fields[0]);
        return Number.isFinite(nanoseconds) && nanoseconds >= 0 ? nanoseconds / 1e9 : -1;
    } catch (e) {
        return -1;
    }
});
} // namespace

std::optional<double> ThreadTime::ProcessorSeconds() {
    const double seconds = kiln_main_thread_seconds();
    return seconds >= 0 ? std::optional<double>(seconds) : std::nullopt;
}
#elif defined(CLOCK_THREAD_CPUTIME_ID)
std::optional<double> ThreadTime::ProcessorSeconds() {
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0) {
        return std::nullopt;
    }
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}
#else
std::optional<double> ThreadTime::ProcessorSeconds() {
    return std::nullopt;
}
#endif

} // namespace Kiln
