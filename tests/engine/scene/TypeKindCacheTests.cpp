// The per-type table of "is also a T" answers: remembered once, read safely while another thread adds,
// and a full table leaves the rest to be worked out again rather than answered wrongly.
#include "scene/TypeKindCache.hpp"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

namespace Kiln {
namespace {

// Stand-in keys: the table only compares addresses.
std::array<char, 200> Keys{};

bool Answer(std::size_t i) {
    return i % 3 == 0;
}

TEST(TypeKindCache, RemembersEachKindOnceAndLeavesWhatDoesNotFit) {
    const TypeKindCache cache;
    EXPECT_FALSE(cache.Find(&Keys[0]).has_value());
    cache.Remember(&Keys[0], true);
    cache.Remember(&Keys[0], false); // a second answer for the same kind is not taken
    EXPECT_EQ(cache.Find(&Keys[0]), std::optional<bool>(true));
    for (std::size_t i = 1; i < Keys.size(); ++i) {
        cache.Remember(&Keys[i], Answer(i));
    }
    std::size_t remembered = 0;
    for (std::size_t i = 1; i < Keys.size(); ++i) {
        if (const std::optional<bool> known = cache.Find(&Keys[i])) {
            EXPECT_EQ(*known, Answer(i)) << "kind " << i;
            ++remembered;
        }
    }
    EXPECT_GT(remembered, 0u);
    EXPECT_LT(remembered, Keys.size() - 1) << "the table is bounded";
}

TEST(TypeKindCache, ThreadsAddingAndReadingAtOnceAlwaysSeeTrueAnswers) {
    const TypeKindCache cache;
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    threads.reserve(8);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&cache, &wrong, t] {
            for (int round = 0; round < 200; ++round) {
                for (std::size_t i = 0; i < Keys.size(); ++i) {
                    const std::size_t k = (i + static_cast<std::size_t>(t) * 17) % Keys.size();
                    const std::optional<bool> known = cache.Find(&Keys[k]);
                    if (known && *known != Answer(k)) {
                        ++wrong;
                    } else if (!known) {
                        cache.Remember(&Keys[k], Answer(k));
                    }
                }
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(wrong.load(), 0);
}

} // namespace
} // namespace Kiln
