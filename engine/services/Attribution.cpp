/*
 * Checks the app token's form, then marks the service as started and records its configuration as
 * a single event in the shared sink. Enum values are turned into fixed words first, so the event
 * holds readable text instead of numbers.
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

// A refused call records nothing and leaves _started as it was. Each accepted call records another
// event, as nothing here checks for an earlier start.
bool Attribution::Start(const AttributionConfig& config) {
    if (!AttributionToken::IsWellFormed(config.appToken)) {
        // The token is not shown, not even in part: a mistyped secret is still mostly the secret.
        Log::Warning("Attribution app token is malformed (expected 12 lowercase letters or digits); "
                     "attribution is skipped");
        return false;
    }
    _started = true;
    // AnalyticsField holds only a view of its text, so this string has to stay alive until Record
    // returns.
    const std::string maskedToken = AttributionToken::Masked(config.appToken);
    _sink.Record("Attribution", "Start",
                 {AnalyticsField::Text("appToken", maskedToken),
                  AnalyticsField::Text("environment", EnvironmentName(config.environment)),
                  AnalyticsField::Flag("allowSuppressLogLevel", config.allowSuppressLogLevel),
                  AnalyticsField::Text("logLevel", LogLevelName(config.logLevel)),
                  AnalyticsField::Flag("sendInBackground", config.sendInBackground)});
    return true;
}

} // namespace Kiln
