/*
 * Checks the text form of a recording: a JSON header on the first line, then the input timeline,
 * one event to a line. One sample recording is written, compared and read back, and its header
 * also serves as the valid start of the broken records. Those must be refused with a
 * RecordingError that says where and why.
 */
#include "Varnholt/Tools/Recording.hpp"
#include "Varnholt/Tools/RecordingError.hpp"

#include <gtest/gtest.h>

namespace Varnholt::Tools {
namespace {

// Built anew on each call, so the tests can compare a parsed recording with an untouched one.
Recording Sample() {
    Recording recording;
    // The largest 64-bit unsigned value: a seed passed through a signed integer or a double on the
    // way would not come back the same.
    recording.header.seed = 18446744073709551615ull;
    recording.header.levels = 4;
    recording.header.bot = BotKind::Careless;
    recording.header.level = 7;
    recording.header.content = "/some/content";
    recording.header.store = {{"attempt", 2}, {"coin", 15}, {"level", 7}};
    recording.input.Add(3, {Kiln::InputEventKind::TouchDown, 0, {540, 480}});
    // 561.25 has an exact binary form, so the events can be compared for equality after the round
    // trip.
    recording.input.Add(4, {Kiln::InputEventKind::TouchMove, 0, {561.25f, 480}});
    recording.input.Add(9, {Kiln::InputEventKind::TouchUp, 0, {561.25f, 480}});
    return recording;
}

TEST(Recording, AHeaderLineThenTheInputTimeline) {
    const std::string text = Sample().ToText();
    // The header is compared character for character, so the order of the keys and the lack of
    // spaces are part of the format.
    EXPECT_EQ(
        text.substr(0, text.find('\n')),
        R"({"varnholt_record":1,"seed":18446744073709551615,"options":{"levels":4,"bot":"careless","level":7,)"
        R"("content":"/some/content"},"store":{"attempt":2,"coin":15,"level":7}})");
    EXPECT_EQ(text.substr(text.find('\n') + 1), Sample().input.ToText());
}

TEST(Recording, ReadsBackWhatItWrote) {
    const Recording read = Recording::Parse(Sample().ToText());
    EXPECT_EQ(read.header, Sample().header);
    EXPECT_EQ(read.input.Events(), Sample().input.Events());

    Recording fresh;
    // A recording without a level and without input is valid, and the missing level must still be
    // missing after reading.
    fresh.header.level.reset();
    const Recording again = Recording::Parse(fresh.ToText());
    EXPECT_FALSE(again.header.level);
    EXPECT_TRUE(again.input.Empty());
}

// A header with the given options and an empty store.
std::string WithOptions(const std::string& options) {
    return R"({"varnholt_record":1,"seed":4,"options":{)" + options + R"(},"store":{}})";
}

struct BadRecord {
    std::string text;
    std::string message;
};

TEST(Recording, RefusesWhatItCannotReplayNamingTheLine) {
    const std::string header = Sample().ToText().substr(0, Sample().ToText().find('\n') + 1);
    // Columns count from 1 within their own line. In the seed of 6e666 the number fills columns 29
    // to 33 and the error is placed at its last character; with the stray comma it is placed at
    // the closing brace, column 31. The bounds are tried from both sides: 0 is just below the
    // range, and 2147483648 is one more than a 32-bit int holds.
    const BadRecord cases[] = {
        {"", "line 1: the header is not valid JSON"},
        {"{\"frame\":1}\n", "line 1: not a varnholt record"},
        {R"({"varnholt_record":2})", "record format 2 is not known"},
        {R"({"varnholt_record":1,"seed":-4})", "\"seed\" must be a whole number"},
        {R"({"varnholt_record":1,"seed":4})", "the header has no \"options\""},
        {R"({"varnholt_record":1,"seed":4,"options":{"levels":1,"bot":"wild","level":null,"content":""},"store":{}})",
         "\"bot\" must be careful"},
        {header + "{\"frame\":1,\"kind\":\"TouchDown\",\"x\":1,\"y\":2}\n{\"frame\":2,\"kind\":\"Tap\",\"x\":"
                  "1,\"y\":2}",
         "line 3: unknown kind"},
        // Numbers out of range and broken syntax are placed, never the JSON library's own message.
        {R"({"varnholt_record":1,"seed":6e666})",
         "line 1: the header is not valid JSON at column 33: number overflow parsing '6e666'"},
        {R"({"varnholt_record":1,"seed":4,})",
         "line 1: the header is not valid JSON at column 31: syntax error"},
        {header + "{\"frame\":1,\"kind\":\"TouchDown\",\"x\":6e666,\"y\":2}",
         "line 2: not valid JSON at column 39: number overflow parsing '6e666'"},
        {header + "{\"frame\":1,\"kind\":\"TouchDown\",\"x\":1,\"y\":2}\n{\"frame\":1e999}",
         "line 3: not valid JSON at column 14: number overflow parsing '1e999'"},
        // A header that would replay nothing, or start at a level that cannot be, is a bad record.
        {WithOptions(R"("levels":-3,"bot":"careful","level":null,"content":"")"),
         "line 1: \"levels\" must be a whole number from 1 to 2147483647, got -3"},
        {WithOptions(R"("levels":0,"bot":"careful","level":null,"content":"")"),
         "\"levels\" must be a whole number from 1 to 2147483647, got 0"},
        {WithOptions(R"("levels":"3","bot":"careful","level":null,"content":"")"),
         "\"levels\" must be a whole number from 1 to 2147483647, got \"3\""},
        {WithOptions(R"("levels":1,"bot":"careful","level":-5,"content":"")"),
         "\"level\" must be a whole number from 1 to 2147483647, got -5"},
        {WithOptions(R"("levels":1,"bot":"careful","level":2147483648,"content":"")"),
         "\"level\" must be a whole number from 1 to 2147483647, got 2147483648"},
    };
    for (const BadRecord& c : cases) {
        // Adds the record's text to any failure in this turn, since the cases share the same
        // check.
        SCOPED_TRACE(c.text);
        try {
            Recording::Parse(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const RecordingError& error) {
            // Only part of the message has to match, so some cases leave out the line. An
            // exception of another type, such as the JSON library's own, is not caught here and
            // fails the test.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace Varnholt::Tools
