/*
 * Pins down how a timeline of input events is written, parsed and replayed. Events enter through
 * Add or Parse, are kept in frame order with those of one frame in the order they came, and leave
 * as text through ToText or into an Input through Feed. Fed events are applied by BeginFrame, so a
 * test feeds, begins the frame and only then reads the input.
 */
#include "InputDriver.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using Kiln::InputEvent;
using Kiln::InputEventKind;
using Kiln::InputTimeline;
using Kiln::InputTimelineError;

TEST(InputTimeline, WritesOneJsonLinePerEventInFrameOrder) {
    InputTimeline timeline;
    timeline.Add(12, {InputEventKind::TouchDown, 0, {540, 300}});
    timeline.Add(3, {InputEventKind::PointerMove, 0, {0.5f, -2}});
    timeline.Add(12, {InputEventKind::TouchUp, 0, {541, 300}});
    // Frame 3 was added second but comes first, and the two events of frame 12 keep their order.
    // Whole coordinates carry no decimal point, and the last line ends in a newline too.
    EXPECT_EQ(timeline.ToText(), R"({"frame":3,"kind":"PointerMove","id":0,"x":0.5,"y":-2}
{"frame":12,"kind":"TouchDown","id":0,"x":540,"y":300}
{"frame":12,"kind":"TouchUp","id":0,"x":541,"y":300}
)");
}

TEST(InputTimeline, RoundTripKeepsEveryEventExactly) {
    InputTimeline timeline;
    const InputEventKind kinds[] = {InputEventKind::PointerDown, InputEventKind::PointerMove,
                                    InputEventKind::PointerUp,   InputEventKind::TouchDown,
                                    InputEventKind::TouchMove,   InputEventKind::TouchUp,
                                    InputEventKind::TouchCancel};
    // A detour through a double would round this number, so frames must be read and written as
    // integers.
    std::uint64_t frame = 18446744073709551615ull; // the largest frame number survives as well
    for (InputEventKind kind : kinds) {
        // 0.1f and 1919.999f have no exact short decimal form, so the text must carry enough
        // digits to give back the same float.
        timeline.Add(frame, {kind, -7, {0.1f, 1919.999f}});
        timeline.Add(frame % 5, {kind, 2147483647, {1e-30f, -3.4e38f}});
        frame /= 3;
    }
    const InputTimeline parsed = InputTimeline::Parse(timeline.ToText());
    EXPECT_EQ(parsed.Events(), timeline.Events());
    EXPECT_EQ(parsed.ToText(), timeline.ToText());
}

TEST(InputTimeline, ReadsHandWrittenText) {
    // Covers blank lines, indentation, both line endings, keys in any order and a last line
    // without a newline. The first event has no id, which reads as 0.
    const InputTimeline timeline =
        InputTimeline::Parse("\r\n  {\"kind\":\"PointerDown\",\"frame\":2,\"x\":1.25,\"y\":3}\r\n\n"
                             "{\"frame\":1,\"kind\":\"TouchMove\",\"id\":9,\"x\":4,\"y\":5}   ");
    ASSERT_EQ(timeline.Events().size(), 2u);
    EXPECT_EQ(timeline.Events()[0].frame, 1u);
    EXPECT_EQ(timeline.Events()[0].event, (InputEvent{InputEventKind::TouchMove, 9, {4, 5}}));
    EXPECT_EQ(timeline.Events()[1].event, (InputEvent{InputEventKind::PointerDown, 0, {1.25f, 3}}));
    EXPECT_EQ(timeline.LastFrame(), 2u);
}

TEST(InputTimeline, ParseErrorsNameTheLine) {
    const std::string good = R"({"frame":0,"kind":"PointerDown","x":1,"y":1})";
    struct Case {
        std::string line;
        std::string reason;
    };
    // Columns count from 1: the unclosed object has 43 characters, so its error is at 44, just
    // past the end. -1e400 overflows a double and fails as JSON, while 1e39 is a valid double too
    // large for a float and gets its own message. The id 4294967296 is 2^32, one past what 32 bits
    // hold.
    const Case cases[] = {
        {R"({"frame":1,"kind":"PointerDown","x":1,"y":1)", "not valid JSON at column 44: syntax error"},
        {R"({"frame":6e666,"kind":"PointerDown","x":1,"y":1})",
         "not valid JSON at column 14: number overflow"},
        {R"({"frame":1,"kind":"PointerUp","x":-1e400,"y":1})",
         "not valid JSON at column 40: number overflow"},
        {R"([1,2,3])", "expected a JSON object"},
        {R"({"frame":1,"kind":"Tap","x":1,"y":1})", "unknown kind \"Tap\""},
        {R"({"frame":1,"kind":3,"x":1,"y":1})", "unknown kind 3"},
        {R"({"frame":-1,"kind":"PointerUp","x":1,"y":1})", "'frame' must be a whole number"},
        {R"({"frame":1.5,"kind":"PointerUp","x":1,"y":1})", "'frame' must be a whole number"},
        {R"({"kind":"PointerUp","x":1,"y":1})", "missing 'frame'"},
        {R"({"frame":1,"x":1,"y":1})", "missing 'kind'"},
        {R"({"frame":1,"kind":"PointerUp","y":1})", "missing 'x'"},
        {R"({"frame":1,"kind":"PointerUp","x":"1","y":1})", "'x' must be a number"},
        {R"({"frame":1,"kind":"PointerUp","x":1,"y":1e39})", "'y' must be a number that fits a float"},
        {R"({"frame":1,"kind":"TouchUp","id":1.5,"x":1,"y":1})", "'id' must be a whole number"},
        {R"({"frame":1,"kind":"TouchUp","id":4294967296,"x":1,"y":1})", "'id' must be a whole number"},
        {R"({"frame":1,"kind":"TouchUp","id":0,"x":1,"y":1,"fram":2})", "unknown key 'fram'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        try {
            // The bad line is the fourth: a good one, a blank one and another good one precede it,
            // so blank lines must be counted.
            InputTimeline::Parse(good + "\n\n" + good + "\n" + c.line + "\n" + good);
            ADD_FAILURE() << "no error";
        } catch (const InputTimelineError& error) {
            EXPECT_EQ(error.Line(), 4);
            const std::string message = error.what();
            // rfind from position 0 can only match at the very start, so this asks whether the
            // message begins with the line.
            EXPECT_EQ(message.rfind("line 4: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
}

TEST(InputTimeline, FeedQueuesOnlyThatFramesEventsInOrder) {
    InputTimeline timeline;
    timeline.Add(5, {InputEventKind::PointerDown, 0, {10, 0}});
    timeline.Add(4, {InputEventKind::PointerMove, 0, {1, 0}});
    timeline.Add(5, {InputEventKind::PointerUp, 0, {30, 0}});
    timeline.Add(6, {InputEventKind::PointerMove, 0, {99, 0}});
    Kiln::Input input;
    // Frame 4 is skipped on purpose: Feed must not catch up on events of earlier frames.
    timeline.Feed(5, input);
    input.BeginFrame();
    // A press and a release within one frame must both be reported, neither cancelling the other.
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_TRUE(input.GetPointerUp());
    // The 20 units from 10 to 30 read as 2, a tenth per unit.
    EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 2.0f); // down at 10 places, up at 30 moves: never saw 1 or 99
    // Frame 7 has no events and frame 6 was never fed, so the pointer stays at 30 and does not
    // jump to 99.
    timeline.Feed(7, input);
    input.BeginFrame();
    EXPECT_EQ(input.PointerPosition(), Kiln::Vec2(30, 0));
}

} // namespace
