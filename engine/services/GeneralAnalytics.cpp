/*
 * Marks the service initialised and records one event on every call.
 */
#include "services/GeneralAnalytics.hpp"

namespace Kiln {

void GeneralAnalytics::Initialize() {
    _initialized = true;
    _sink.Record("GeneralAnalytics", "Initialize");
}

} // namespace Kiln
