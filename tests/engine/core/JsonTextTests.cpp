/*
 * Feeds malformed and valid JSON to JsonText::Parse and checks the line, column, reason and full
 * text of the error it throws, and what a successful parse returns. One test works from a table of
 * expected places, the next takes its expectation from nlohmann::json's own message, and the last
 * covers a starting line given by the caller and the choice of document type. A call that returns
 * where an error is due is itself recorded as a failure inside the try block.
 */
#include "core/JsonText.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kiln::JsonText;

struct BadText {
    std::string text;
    int line;
    // For a number out of range this is its last character: in {"frame": -1e400} the number fills
    // columns 11 to 16, so 16 is expected. A raw newline inside a string is reported as column 0
    // of the line it begins.
    int column;
    std::string reason; // a fragment of what is wrong
};

// Every failure has a place and a message without the library's tag, numbers out of range included.
TEST(JsonTextTest, EveryFailureNamesItsLineAndColumn) {
    const std::vector<BadText> cases = {
        {"6e666", 1, 5, "number overflow parsing '6e666'"},
        {"{\"frame\": -1e400}", 1, 16, "number overflow parsing '-1e400'"},
        {"{\n  \"a\": [1,\n  2e999]\n}", 3, 7, "number overflow parsing '2e999'"},
        {"{\n \"a\": 1,,\n}", 2, 9, "unexpected ','"},
        {"[1,\n2 3]", 2, 3, "expected ']'"},
        {"\"ab\ncd\"", 2, 0, "control character U+000A (LF) must be escaped"},
        {"", 1, 1, "unexpected end of input"},
        {"{} {}", 1, 4, "expected end of input"},
        {"NaN", 1, 1, "invalid literal"},
    };
    for (const BadText& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            JsonText::Parse(c.text);
            ADD_FAILURE() << "parsed";
        } catch (const JsonText::Error& error) {
            EXPECT_EQ(error.Line(), c.line);
            EXPECT_EQ(error.Column(), c.column);
            EXPECT_NE(error.Reason().find(c.reason), std::string::npos) << error.Reason();
            EXPECT_EQ(std::string(error.what()), "parse error at line " + std::to_string(c.line) +
                                                     ", column " + std::to_string(c.column) + ": " +
                                                     error.Reason());
            EXPECT_EQ(error.Reason().find("json.exception"), std::string::npos);
            EXPECT_FALSE(error.Reason().starts_with("parse error")) << "the place is stated once";
        }
    }
}

// Syntax errors are placed where the library itself places them.
TEST(JsonTextTest, SyntaxErrorsAgreeWithTheLibrarysOwnPlace) {
    for (const std::string text : {"{\n\"a\":\n\n [1, 2,, 3]}", "[\"x\",\n\"y\" \"z\"]", "{\"a\" 1}"}) {
        std::string libraryPlace;
        try {
            const nlohmann::json parsed = nlohmann::json::parse(text);
            ADD_FAILURE() << "the library parsed " << parsed.dump();
        } catch (const nlohmann::json::parse_error& error) {
            const std::string what = error.what();
            libraryPlace = what.substr(what.find("line "), what.find(": ") - what.find("line "));
        }
        try {
            JsonText::Parse(text);
            ADD_FAILURE() << text;
        } catch (const JsonText::Error& error) {
            EXPECT_EQ("line " + std::to_string(error.Line()) + ", column " + std::to_string(error.Column()),
                      libraryPlace)
                << text;
        }
    }
}

TEST(JsonTextTest, CountsLinesFromTheFirstLineGivenAndKeepsTheDocumentsOrder) {
    try {
        JsonText::Parse<nlohmann::ordered_json>("{\"x\": 1e500}", 42);
        ADD_FAILURE() << "parsed";
    } catch (const JsonText::Error& error) {
        // The bad number stands on the first line of the text, so the line reported is the
        // starting line itself.
        EXPECT_EQ(error.Line(), 42);
    }
    const auto ordered = JsonText::Parse<nlohmann::ordered_json>(R"({"b": 1, "a": [2.5, "x", null, true]})");
    // Plain nlohmann::json sorts its keys and would write "a" before "b".
    EXPECT_EQ(ordered.dump(), R"({"b":1,"a":[2.5,"x",null,true]})");
    // This value is above the largest signed 64-bit integer but fits an unsigned one, so it must
    // not pass through a double and lose digits.
    EXPECT_EQ(JsonText::Parse(" 12345678901234567890 ").get<std::uint64_t>(), 12345678901234567890u);
}

} // namespace
