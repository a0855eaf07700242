// Counts heap allocations made while frames run, through a replacement of the global operator new.
#include "InputDriver.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

namespace {

bool counting = false;
int allocations = 0;

void* Allocate(std::size_t size) {
    if (counting) {
        ++allocations;
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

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
    counting = true;
    while (driver.frame < 400) {
        driver.Step();
        (void)driver.input.GetAxis("Mouse X");
    }
    counting = false;
    EXPECT_EQ(allocations, 0);
}

} // namespace
