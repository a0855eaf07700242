// One way through a row of gates: where to steer the runner, how many teeth it leaves, and how far the
// aim may stray sideways and still stay in that lane.
#pragma once

namespace Varnholt::Tools {

struct LaneOption {
    float x = 0;
    int teeth = 0;
    float slack = 0;
};

} // namespace Varnholt::Tools
