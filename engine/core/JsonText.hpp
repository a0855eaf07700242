// Parsing JSON text with errors that say where, in one form for every file the programs read.
//
// The JSON library gives a syntax error its line and column but a number out of range ("6e666") neither,
// and it starts every message with an internal tag ("[json.exception.out_of_range.406] "). Parsing here
// goes through the library's event interface, which hands over the place of every failure, so each one
// reads "parse error at line L, column C: <what>". Formats of one JSON value per line give the line the
// text came from, so that the place is a place in the file.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Kiln {

class JsonText {
public:
    class Error : public std::runtime_error {
    public:
        Error(int line, int column, std::string reason);
        int Line() const { return _line; }
        int Column() const { return _column; }
        // What is wrong, without the place.
        const std::string& Reason() const { return _reason; }

    private:
        int _line;
        int _column;
        std::string _reason;
    };

    // One JSON value filling the whole text. Throws Error for any failure; `firstLine` is the number of
    // the text's first line in its file.
    template <class JsonType = nlohmann::json>
    static JsonType Parse(std::string_view text, int firstLine = 1);

    // The error for a failure after `charactersRead` characters of the text, given the library's message.
    static Error ErrorAt(std::string_view text, std::size_t charactersRead, int firstLine,
                         std::string_view libraryMessage);

private:
    // Builds the document as the library's own parser does, but keeps the failure instead of throwing it.
    template <class JsonType>
    class Builder : public nlohmann::detail::json_sax_dom_parser<JsonType> {
    public:
        explicit Builder(JsonType& result) : nlohmann::detail::json_sax_dom_parser<JsonType>(result, false) {}
        bool parse_error(std::size_t position, const std::string& /*lastToken*/,
                         const nlohmann::detail::exception& error) {
            failedAt = position;
            message = error.what();
            return false;
        }
        std::size_t failedAt = 0;
        std::string message;
    };
};

template <class JsonType>
JsonType JsonText::Parse(std::string_view text, int firstLine) {
    JsonType result;
    Builder<JsonType> builder(result);
    if (!JsonType::sax_parse(text.begin(), text.end(), &builder)) {
        throw ErrorAt(text, builder.failedAt, firstLine, builder.message);
    }
    return result;
}

} // namespace Kiln
