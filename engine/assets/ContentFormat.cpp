/*
 * Turns the text of a content file into a checked JSON document, in steps that lean on one
 * another: the bracket depth is bounded on the raw text, then the text is parsed, then the top
 * must be an object, and only then is its version looked up. A step that fails throws a
 * ContentError that starts with the file's name. The key check is separate: it takes an object of
 * an already parsed document and reports through the load context.
 */
#include "assets/ContentFormat.hpp"

#include "core/JsonText.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace Kiln {

namespace {

// Finds the first place where arrays and objects nest deeper than the limit, counting only brackets
// outside strings. Runs before parsing, so that a hostile file is refused before a tree is built.
void CheckDepth(std::string_view text, const std::string& file) {
    int depth = 0;
    int line = 1;
    int column = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        ++column;
        if (c == '\n') {
            ++line;
            column = 0;
        }
        // Brackets inside a string are plain text: in {"a": "[["} the depth stays at 1.
        if (inString) {
            // An escaped character is skipped whatever it is, so \" does not end the string, while
            // in "\\" the second backslash uses up the escape and the quote after it does end it.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The 64th open bracket still passes and the 65th throws. Closed ones are taken off
            // again, so siblings do not add up: [[],[]] reaches a depth of 2.
            if (++depth > ContentFormat::MaxDepth) {
                throw ContentError(fmt::format("{}: nesting deeper than {} levels at line {}, column {}",
                                               file, ContentFormat::MaxDepth, line, column));
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

void CheckVersion(const Json& document, const std::string& file) {
    const auto version = document.find("version");
    if (version == document.end()) {
        throw ContentError(file + ": no format \"version\"");
    }
    if (!version->is_number_integer()) {
        throw ContentError(file + ": format \"version\" must be a whole number, got " + version->dump());
    }
    const long long number = version->get<long long>();
    if (number > ContentFormat::Version) {
        throw ContentError(fmt::format("{}: format version {} is newer than this program reads (up to {})",
                                       file, number, ContentFormat::Version));
    }
    // Versions count from 1, so zero and negative numbers are refused apart from the too-new case
    // above.
    if (number < 1) {
        throw ContentError(fmt::format("{}: format version {} is not a valid version", file, number));
    }
}

} // namespace

Json ContentFormat::Parse(std::string_view text, const std::string& file) {
    CheckDepth(text, file);
    Json document;
    try {
        document = JsonText::Parse<Json>(text);
    } catch (const JsonText::Error& error) { // syntax errors, and numbers too large for a double
        throw ContentError(file + ": " + error.what());
    }
    if (!document.is_object()) {
        throw ContentError(file + ": expected an object at the top of the file");
    }
    CheckVersion(document, file);
    return document;
}

void ContentFormat::RequireOnlyKeys(const Json& object, std::initializer_list<std::string_view> known,
                                    FieldLoadContext& context) {
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            // Extends the dotted path to the offending key before failing, so that the message
            // points at it: key "zom" under field "camera" becomes "camera.zom", and at the top it
            // is just "zom".
            context.field = context.field.empty() ? key : context.field + "." + key;
            std::string expected;
            for (const std::string_view name : known) {
                expected += (expected.empty() ? "" : ", ") + std::string(name);
            }
            context.Fail("unknown key (expected one of: " + expected + ")");
        }
    }
}

} // namespace Kiln
