// The exact solver: over every way a finger can steer the runner through a level, the most and the
// fewest teeth that reach each objective and the finish.
//
// The runner's centre moves forward StepForward per physics step and sideways at most StepReach (a
// finger dragging at BotFinger::MaxSpeed), inside |x| <= ReachableX (the wall refuses an outward drag
// only once the runner is past maxDistanceX). So from x at track position z1 it can be anywhere within
// ReachPerUnit x (z2 - z1) of x at z2; one step of that is kept back, because the physics steps fall
// where they fall and the last one before a row may come up to a step short.
//
// A dynamic programme runs over the level's events in track order (rows of gates, objectives, the
// finish). Its states are pieces: an interval of x where the runner may be at a track position, with the
// tooth count it has there and where the last gate was granted. At a row each piece widens by the reach,
// then splits into the row's lanes: through one gate (the runner's box overlaps that gate and no other
// of the row when it is entered; the lockout refuses the rest of the row), or beside every gate (it must
// stay clear of them through the row's depth). A row entered within the lockout of the last gate granted
// is refused whole and leaves the count as it was. An objective spends its cost from every piece that
// can pay it (count above the cost; a gift's every possible draw) and ends the others there. Pieces with
// the same count that another piece covers are dropped, so the states stay few: at most one per lane and
// count. The stack's capacity caps every count at Player::MaxToothCount.
//
// Every piece remembers the piece it came from, so a best or worst count leads back to a path: the x to
// hold at each row, which PathFollower steers and which replays to exactly the counts claimed.
#pragma once

#include "Varnholt/Tools/SolverLevel.hpp"
#include "Varnholt/Tools/ValidationRules.hpp"

#include <optional>
#include <vector>

namespace Varnholt::Tools {

class Solver {
public:
    // A lane narrower than this is no way through: no finger holds the runner inside it.
    static constexpr float MinLaneWidth = 0.02f;

    struct Waypoint {
        float x = 0;
        float fromZ = 0; // hold x while the runner's centre is from fromZ to toZ
        float toZ = 0;
        int gate = -1; // the gate taken there, or -1
    };
    struct Path {
        std::vector<Waypoint> waypoints;
        std::vector<int> counts; // arriving at each checkpoint the path reaches, in track order
        bool finished = false;   // it reaches the finish (else it is lost at its last checkpoint)
    };
    struct Bounds {
        std::optional<int> best; // none: no path reaches it
        std::optional<int> worst;
    };

    Solver(const SolverLevel& level, const ValidationRules& rules);

    // Per checkpoint of the level (same order).
    const std::vector<Bounds>& CheckpointBounds() const { return _bounds; }
    // Gates (indices into the level's gates) that no path takes.
    const std::vector<int>& UntakenGates() const { return _untaken; }
    // The path with the most teeth at the finish (or, when no path finishes, at the furthest checkpoint).
    Path BestPath() const;
    // The path that arrives with the fewest teeth at the first checkpoint some path cannot pay, or at the
    // finish when every path pays its way.
    Path WorstPath() const;

private:
    struct Piece {
        float lo = 0;
        float hi = 0;
        float z = 0; // the track position the interval holds at
        int count = 0;
        float grantZ = 0; // entry of the last gate granted
        bool granted = false;
        int parent = -1; // in the layer before
        int gate = -1;
        bool holdsRow = false; // the interval was held through a row's depth (beside its gates)
        float fromZ = 0;
    };
    using Layer = std::vector<Piece>;

    void Run();
    Layer PassRow(const Layer& before, const SolverLevel::Row& row) const;
    Layer PassCheckpoint(const Layer& before, const SolverLevel::Checkpoint& checkpoint,
                         Bounds& bounds) const;
    void AddLanes(const Piece& widened, int parent, const SolverLevel::Row& row, Layer& out) const;
    static void Keep(Layer& layer, const Piece& piece);
    float Reach(float fromZ, float toZ) const;
    Path PathTo(std::size_t layer, int piece) const;
    std::optional<std::pair<std::size_t, int>> Extreme(std::size_t layer, bool most) const;

    const SolverLevel& _level;
    const ValidationRules& _rules;
    std::vector<Layer> _layers; // one before the first event, then one after each event
    std::vector<Bounds> _bounds;
    std::vector<int> _untaken;
    std::vector<std::size_t> _checkpointLayer; // the layer before each checkpoint (arriving pieces)
    std::vector<int> _checkpointOrder;         // checkpoints in track order, as reached
};

} // namespace Varnholt::Tools
