// The engine's name for a parsed JSON document. Only the library's forward header: a declaration that
// takes a document by reference needs no more, and the whole library is large.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace Kiln {

using Json = nlohmann::json;

} // namespace Kiln
