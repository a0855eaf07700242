/*
 * Builds the location from whichever parts are set, adding separators only between them.
 */
#include "scene/FieldLoadContext.hpp"

namespace Kiln {

void FieldLoadContext::Fail(const std::string& message) const {
    std::string where = file.empty() ? "" : file;
    if (!object.empty()) {
        where += (where.empty() ? "" : ": ") + std::string("object \"") + object + "\"";
    }
    if (!field.empty()) {
        where += (where.empty() ? "" : ", ") + std::string("field \"") + field + "\"";
    }
    // For example: a.json: object "door", field "speed": unknown field.
    throw ContentError(where.empty() ? message : where + ": " + message);
}

} // namespace Kiln
