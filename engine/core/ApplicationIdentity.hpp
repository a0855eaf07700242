// Who the running program is, for the few places where the platform asks for a name: the window's
// title, the folder the player's data lives in (and the environment variable that names that folder
// outright), the prefix of the browser store's keys, and the attribution app token (the build's default,
// and the environment variable that overrides it). The game or tool supplies it in its engine set-up;
// the engine has no name of its own.
#pragma once

#include <string>

namespace Kiln {

struct ApplicationIdentity {
    std::string title;                    // the window's title
    std::string dataFolder;               // under $XDG_DATA_HOME or $HOME/.local/share; empty: none
    std::string dataDirectoryVariable;    // names the data folder outright; empty: no such variable
    std::string storeKeyPrefix;           // before every key of the browser store
    std::string attributionToken;         // the build's default app token
    std::string attributionTokenVariable; // overrides the token when set and not empty; empty: none
};

} // namespace Kiln
