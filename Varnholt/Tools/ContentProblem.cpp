/*
 * Joins whichever parts are filled in, in the order file, object, field, message.
 */
#include "Varnholt/Tools/ContentProblem.hpp"

namespace Varnholt::Tools {

std::string ContentProblem::Text() const {
    std::string text = warning ? "warning: " : "";
    if (!file.empty()) {
        text += file + ": ";
    }
    if (!object.empty()) {
        text += "object \"" + object + "\", ";
    }
    if (!field.empty()) {
        text += "field \"" + field + "\", ";
    }
    // Turns the last part's comma into a colon; a file alone already ends in one.
    if (text.ends_with(", ")) {
        text.replace(text.size() - 2, 2, ": ");
    }
    return text + message;
}

} // namespace Varnholt::Tools
