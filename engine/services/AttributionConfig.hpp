// What the attribution service starts with: the app token, the environment, the log level and whether
// it may send while the app is in the background.
#pragma once

#include <string>

namespace Kiln {

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

struct AttributionConfig {
    std::string appToken; // a secret: never logged or written in the clear
    AttributionEnvironment environment = AttributionEnvironment::Production;
    bool allowSuppressLogLevel = false;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    bool sendInBackground = false;
};

} // namespace Kiln
