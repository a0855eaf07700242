/*
 * Feeds coin times to the ladder and checks the step and the pitch factor it returns, where n
 * semitones give 2^(n/12). A gap of 0.3 s still climbs, while 0.45 s goes back to step 0.
 */
#include "Varnholt/Audio/CoinLadder.hpp"

#include <gtest/gtest.h>

#include <cmath>

using Varnholt::Audio::CoinLadder;

TEST(CoinLadder, ClimbsAMajorScaleWhileCoinsComeQuicklyAndStartsAgainAfterAPause) {
    struct Coin {
        double at;
        int step;
        int semitones;
    };
    const Coin coins[] = {{0.0, 0, 0},  {0.1, 1, 2}, {0.2, 2, 4}, {0.5, 3, 5}, // 0.3 s apart still climbs
                          {0.95, 0, 0}, {1.0, 1, 2}, {1.0, 2, 4}};
    CoinLadder ladder;
    for (const Coin& coin : coins) {
        EXPECT_FLOAT_EQ(ladder.Next(coin.at), std::exp2(coin.semitones / 12.0f)) << coin.at;
        EXPECT_EQ(ladder.Step(), coin.step) << coin.at;
    }
}

TEST(CoinLadder, StopsAtTwoOctaves) {
    CoinLadder ladder;
    float pitch = 0;
    // Forty coins 0.05 s apart outnumber the steps, so the ladder must hold its top: 24 semitones,
    // a factor of 4.
    for (int i = 0; i < 40; ++i) {
        pitch = ladder.Next(0.05 * i);
    }
    EXPECT_EQ(ladder.Step(), CoinLadder::TopStep);
    EXPECT_FLOAT_EQ(pitch, 4.0f);
}
