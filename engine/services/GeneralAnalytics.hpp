// The general analytics service: initialised once at start-up, with no arguments.
#pragma once

#include "services/AnalyticsSink.hpp"

namespace Kiln {

class GeneralAnalytics {
public:
    explicit GeneralAnalytics(AnalyticsSink& sink) : _sink(sink) {}

    void Initialize();
    bool IsInitialized() const { return _initialized; }

private:
    AnalyticsSink& _sink;
    bool _initialized = false;
};

} // namespace Kiln
