#include "assets/ContentFormat.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kiln::ContentError;
using Kiln::ContentFormat;

// The message of the error that parsing `text` raises, or "" when it parses.
std::string ParseError(const std::string& text, const std::string& file = "Scenes/Test.json") {
    try {
        ContentFormat::Parse(text, file);
        return "";
    } catch (const ContentError& error) {
        return error.what();
    }
}

TEST(ContentFormatTest, ChecksTheFormatVersion) {
    struct Case {
        std::string text;
        std::string error; // "" when the file is accepted
    };
    const std::vector<Case> cases = {
        {R"({"version": 1})", ""},
        {R"({"version": 1, "objects": []})", ""},
        {R"({"objects": []})", "no format \"version\""},
        {R"({"version": "1"})", "must be a whole number"},
        {R"({"version": 1.0})", "must be a whole number"},
        {R"({"version": 2})", "format version 2 is newer than this program reads (up to 1)"},
        {R"({"version": 99999999999})", "newer than this program reads"},
        {R"({"version": 0})", "not a valid version"},
        {R"({"version": -1})", "not a valid version"},
        {R"([1, 2])", "expected an object at the top"},
        {"", "parse error"},
    };
    for (const Case& c : cases) {
        const std::string error = ParseError(c.text);
        if (c.error.empty()) {
            EXPECT_EQ(error, "") << c.text;
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
            EXPECT_TRUE(error.starts_with("Scenes/Test.json: ")) << error;
        }
    }
}

TEST(ContentFormatTest, SyntaxErrorsNameTheFileLineAndColumn) {
    const std::string error =
        ParseError("{\n  \"version\": 1,\n  \"objects\": [1, 2,, 3]\n}", "Scenes/Broken.json");
    EXPECT_TRUE(error.starts_with("Scenes/Broken.json: ")) << error;
    EXPECT_NE(error.find("line 3, column"), std::string::npos) << error;
    EXPECT_EQ(error.find("[json.exception"), std::string::npos) << "no library tags in content messages";
    // JSON has no NaN or infinity literals: such a number is a syntax error with its place.
    EXPECT_NE(ParseError("{\"version\": 1,\n\"x\": NaN}").find("line 2, column"), std::string::npos);
    EXPECT_NE(ParseError("{\"version\": 1, \"x\": Infinity}").find("parse error"), std::string::npos);
}

// A number no double holds is an error of the file at its place, not the JSON library's own message.
TEST(ContentFormatTest, NumbersTooLargeForADoubleNameTheFileAndLine) {
    EXPECT_EQ(ParseError("{\"version\": 1,\n \"speed\": 6e666}", "Levels/Fast.json"),
              "Levels/Fast.json: parse error at line 2, column 15: number overflow parsing '6e666'");
}

std::string Nested(int depth) {
    // The top object is one level; each array inside adds one.
    return "{\"version\": 1, \"x\": " + std::string(static_cast<std::size_t>(depth - 1), '[') +
           std::string(static_cast<std::size_t>(depth - 1), ']') + "}";
}

TEST(ContentFormatTest, RefusesNestingDeeperThanTheLimitWithItsPlace) {
    EXPECT_EQ(ParseError(Nested(ContentFormat::MaxDepth)), "");
    const std::string error = ParseError(Nested(ContentFormat::MaxDepth + 1));
    EXPECT_NE(error.find("nesting deeper than 64 levels at line 1, column"), std::string::npos) << error;
    // A hostile file with a million open brackets is refused before any tree is built.
    EXPECT_NE(ParseError(std::string(1000000, '[')).find("nesting deeper"), std::string::npos);
}

TEST(ContentFormatTest, BracketsInsideStringsDoNotCountAsNesting) {
    const std::string brackets(200, '[');
    EXPECT_EQ(ParseError(R"({"version": 1, "a": ")" + brackets + R"(", "b": "\"[[[[\\"})"), "");
    // An escaped backslash ends the escape: the quote after it closes the string.
    EXPECT_EQ(ParseError(R"({"version": 1, "a": "\\", "b": [1]})"), "");
}

} // namespace
