// The shape every JSON content file shares: one object at the top carrying the format version
// ("version": 1). Files are checked before anything is built from them: nesting deeper than MaxDepth is
// refused (content never needs it, and it keeps every recursive walk over content shallow), syntax errors
// name the file with line and column, and a missing version or one newer than this program knows is a
// clear error naming the file.
#pragma once

#include "scene/FieldJson.hpp"

#include <initializer_list>
#include <string>
#include <string_view>

namespace Kiln {

class ContentFormat {
public:
    static constexpr int Version = 1;   // the newest format this program reads
    static constexpr int MaxDepth = 64; // arrays and objects inside each other, the top object included

    // Parses and checks a content file's text. `file` names it in messages.
    static Json Parse(std::string_view text, const std::string& file);

    // Fails (through the context, so the message names where) on a key that is not in `known`.
    static void RequireOnlyKeys(const Json& object, std::initializer_list<std::string_view> known,
                                FieldLoadContext& context);
};

} // namespace Kiln
