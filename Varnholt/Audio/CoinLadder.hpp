#pragma once

namespace Varnholt::Audio {

// The pitch of the coin sound: coins that arrive in quick succession climb a major scale, one step per
// coin, up to two octaves; a pause starts the ladder again at the bottom.
class CoinLadder {
public:
    static constexpr double QuickSuccession = 0.35; // seconds between coins that still climb
    static constexpr int TopStep = 14;              // two octaves up

    // The pitch (playback rate) for a coin arriving at `now` seconds.
    float Next(double now);
    int Step() const { return _step; }

private:
    int _step = 0;
    double _last = 0;
    bool _any = false;
};

} // namespace Varnholt::Audio
