// The attribution service. Start checks the app token's form first: a malformed token gets one warning
// and the service does not start. Started, it reports its configuration with the token masked.
#pragma once

#include "services/AnalyticsSink.hpp"
#include "services/AttributionConfig.hpp"

namespace Kiln {

class Attribution {
public:
    explicit Attribution(AnalyticsSink& sink) : _sink(sink) {}

    bool Start(const AttributionConfig& config); // false when skipped for a malformed token
    bool IsStarted() const { return _started; }

private:
    AnalyticsSink& _sink;
    bool _started = false;
};

} // namespace Kiln
