// Counts heap allocations made while frames run (this program's one replacement of the global allocator).
#include "InputDriver.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "support/ReplacedAllocator.hpp"

namespace {

using Kiln::InputEventKind;

TEST(InputAllocation, SteadyFramesAllocateNothing) {
    // Two fingers, one on a button, and a mouse, pressing, dragging and lifting again and again.
    KilnTests::InputDriver driver;
    driver.input.SetPressFilter([](Kiln::Vec2 p) { return p.y < 100; });
    for (std::uint64_t frame = 0; frame < 400; frame += 4) {
        const float x = static_cast<float>(frame);
        driver.timeline.Add(frame, {InputEventKind::TouchDown, 0, {x, 500}});
        driver.timeline.Add(frame, {InputEventKind::TouchDown, 1, {x, 50}});
        driver.timeline.Add(frame, {InputEventKind::PointerMove, 0, {x, 300}});
        driver.timeline.Add(frame + 1, {InputEventKind::TouchMove, 0, {x + 3, 500}});
        driver.timeline.Add(frame + 1, {InputEventKind::PointerDown, 0, {x, 300}});
        driver.timeline.Add(frame + 2, {InputEventKind::TouchUp, 0, {x + 3, 500}});
        driver.timeline.Add(frame + 2, {InputEventKind::TouchCancel, 1, {x, 50}});
        driver.timeline.Add(frame + 3, {InputEventKind::PointerUp, 0, {x, 300}});
    }
    for (int warmUp = 0; warmUp < 8; ++warmUp) {
        driver.Step();
    }
    std::optional<KilnTests::AllocationCounter> counter;
    counter.emplace();
    while (driver.frame < 400) {
        driver.Step();
        (void)driver.input.GetAxis("Mouse X");
    }
    const int allocations = counter->Count();
    counter.reset();
    EXPECT_EQ(allocations, 0);
}

} // namespace
