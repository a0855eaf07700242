/*
 * Turns a start request into one recorded event, gated by the token check. Start validates the
 * token, sets the started flag and hands the sink a flat set of fields, in which enum values
 * appear as words. A refused token leaves both the flag and the sink untouched.
 */
#include "services/Attribution.hpp"

#include "core/Log.hpp"
#include "services/AttributionToken.hpp"

namespace Kiln {
namespace {

const char* EnvironmentName(AttributionEnvironment environment) {
    return environment == AttributionEnvironment::Production ? "production" : "sandbox";
}

const char* LogLevelName(AttributionLogLevel level) {
    switch (level) {
    case AttributionLogLevel::Verbose:
        return "verbose";
    case AttributionLogLevel::Debug:
        return "debug";
    case AttributionLogLevel::Info:
        return "info";
    case AttributionLogLevel::Warn:
        return "warn";
    case AttributionLogLevel::Error:
        return "error";
    case AttributionLogLevel::Assert:
        return "assert";
    case AttributionLogLevel::Suppress:
        return "suppress";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "unknown";
}

} // namespace

bool Attribution::Start(const AttributionConfig& config) {
    if (!AttributionToken::IsWellFormed(config.appToken)) {
        // The token is not shown, not even in part: a mistyped secret is still mostly the secret.
        Log::Warning("Attribution app token is malformed (expected 12 lowercase letters or digits); "
                     "attribution is skipped");
        return false;
    }
    _started = true;
    nlohmann::ordered_json fields;
    // Masked before the sink gets it, because the sink keeps each event in memory and may append
    // it to a file.
    fields["appToken"] = AttributionToken::Masked(config.appToken);
    fields["environment"] = EnvironmentName(config.environment);
    fields["allowSuppressLogLevel"] = config.allowSuppressLogLevel;
    fields["logLevel"] = LogLevelName(config.logLevel);
    fields["sendInBackground"] = config.sendInBackground;
    _sink.Record("Attribution", "Start", std::move(fields));
    return true;
}

} // namespace Kiln
