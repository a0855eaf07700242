/*
 * Computes which tooth counts can arrive at each checkpoint and rebuilds the paths that lead to
 * the extremes. The constructor runs the whole search: each event turns the last layer of pieces
 * into a new one, through PassRow or PassCheckpoint, and Keep thins the result. The layers are
 * then left unchanged, because a piece names its parent by index in the layer before. BestPath and
 * WorstPath choose a piece from these layers and follow the parents back to the start.
 */
#include "Varnholt/Tools/Solver.hpp"

#include "Varnholt/Tools/LanePlanner.hpp"

#include <algorithm>
#include <utility>

namespace Varnholt::Tools {

namespace {

using Interval = std::pair<float, float>;

// The parts of [lo, hi] that none of `covered` covers.
std::vector<Interval> Gaps(std::vector<Interval> covered, float lo, float hi) {
    // Sorting lets one sweep do the work: `at` is the end of what is covered so far. For [0, 10]
    // with (2, 4) and (3, 6) covered, the gaps are (0, 2) and (6, 10). Taking the maximum below
    // keeps a short interval inside a longer one from moving `at` back.
    std::sort(covered.begin(), covered.end());
    std::vector<Interval> gaps;
    float at = lo;
    for (const auto& [from, to] : covered) {
        if (from > at) {
            gaps.emplace_back(at, std::min(from, hi));
        }
        at = std::max(at, to);
        if (at >= hi) {
            break;
        }
    }
    if (at < hi) {
        gaps.emplace_back(at, hi);
    }
    return gaps;
}

int CountAfter(const SolverLevel::Gate& gate, int count) {
    return std::min(LanePlanner::TeethAfter(gate.type, gate.value, count),
                    Varnholt::Gameplay::Player::MaxToothCount);
}

} // namespace

Solver::Solver(const SolverLevel& level, const ValidationRules& rules)
    : _level(level), _rules(rules), _bounds(level.checkpoints.size()) {
    Run();
}

// With 0.5 per unit and a step reach of 0.1, 4 units of track give 0.5 x 4 - 0.1 = 1.9. The floor
// at 0 covers distances shorter than a step and a target that is not ahead.
float Solver::Reach(float fromZ, float toZ) const {
    return std::max(0.0f, _rules.ReachPerUnit() * (toZ - fromZ) - _rules.StepReach());
}

void Solver::Run() {
    Piece start;
    start.lo = start.hi = _level.startX;
    start.z = _level.startZ;
    start.count = _level.startTeeth;
    _layers.push_back({start});
    std::vector<bool> taken(_level.gates.size(), false);
    for (const SolverLevel::Event& event : _level.events) {
        const Layer& before = _layers.back();
        if (event.row) {
            // The new layer is built in full before it is pushed, since pushing may reallocate
            // _layers and leave `before` dangling.
            Layer after = PassRow(before, _level.rows[static_cast<std::size_t>(event.index)]);
            for (const Piece& piece : after) {
                if (piece.gate >= 0) {
                    taken[static_cast<std::size_t>(piece.gate)] = true;
                }
            }
            _layers.push_back(std::move(after));
            continue;
        }
        const auto& checkpoint = _level.checkpoints[static_cast<std::size_t>(event.index)];
        // Remembers the layer of arriving pieces; the layer after the checkpoint is this index
        // plus one. PathTo, BestPath and WorstPath rely on that.
        _checkpointLayer.push_back(_layers.size() - 1);
        _checkpointOrder.push_back(event.index);
        Layer after = PassCheckpoint(before, checkpoint, _bounds[static_cast<std::size_t>(event.index)]);
        _layers.push_back(std::move(after));
        if (checkpoint.finish) {
            break; // the level ends here
        }
    }
    // A gate counts as taken only if a piece through it entered a layer, so gates in rows beyond
    // the finish are listed here as well.
    for (std::size_t i = 0; i < taken.size(); ++i) {
        if (!taken[i]) {
            _untaken.push_back(static_cast<int>(i));
        }
    }
}

Solver::Layer Solver::PassRow(const Layer& before, const SolverLevel::Row& row) const {
    Layer after;
    const float limit = _rules.ReachableX();
    for (std::size_t i = 0; i < before.size(); ++i) {
        Piece widened = before[i];
        const float reach = Reach(widened.z, row.entryZ);
        widened.lo = std::max(widened.lo - reach, -limit);
        widened.hi = std::min(widened.hi + reach, limit);
        // Both are set to the row's entry, so PathTo can later recompute the same reach from the
        // parent's z to this fromZ.
        widened.z = widened.fromZ = row.entryZ;
        widened.parent = static_cast<int>(i);
        widened.gate = -1;
        widened.holdsRow = false;
        // The distance runs from the last gate granted, and a refused row leaves grantZ alone, so
        // refusals do not prolong the lockout. The margin counts borderline rows as refused.
        const bool locked =
            widened.granted && row.entryZ - widened.grantZ <= _rules.LockoutDistance() + _rules.Margin();
        if (locked) {
            Keep(after, widened); // the lockout refuses the whole row
        } else {
            AddLanes(widened, static_cast<int>(i), row, after);
        }
    }
    return after;
}

void Solver::AddLanes(const Piece& widened, int parent, const SolverLevel::Row& row, Layer& out) const {
    std::vector<Interval> all;
    for (int g : row.gates) {
        all.emplace_back(_level.gates[static_cast<std::size_t>(g)].minX,
                         _level.gates[static_cast<std::size_t>(g)].maxX);
    }
    // Cuts a lane down to what the piece can reach, drops it if too little is left, and lets
    // `shape` record what passing there does.
    const auto add = [&](float lo, float hi, const auto& shape) {
        Piece piece = widened;
        piece.lo = std::max(lo, widened.lo);
        piece.hi = std::min(hi, widened.hi);
        piece.parent = parent;
        if (piece.hi - piece.lo >= MinLaneWidth) {
            shape(piece);
            Keep(out, piece);
        }
    };
    // A gate's lane is its own width minus whatever the other gates cover. Gates at [-2, 0.5] and
    // [-0.5, 2] leave the lanes [-2, -0.5] and [0.5, 2]; the shared middle belongs to neither.
    for (std::size_t k = 0; k < row.gates.size(); ++k) {
        std::vector<Interval> others = all;
        others.erase(others.begin() + static_cast<std::ptrdiff_t>(k));
        const SolverLevel::Gate& gate = _level.gates[static_cast<std::size_t>(row.gates[k])];
        for (const auto& [lo, hi] : Gaps(others, gate.minX, gate.maxX)) {
            add(lo, hi, [&](Piece& piece) {
                piece.count = CountAfter(gate, piece.count);
                piece.gate = row.gates[k];
                piece.granted = true;
                piece.grantZ = row.entryZ;
            });
        }
    }
    // Beside every gate: the runner holds its x through the row's depth.
    for (const auto& [lo, hi] : Gaps(all, widened.lo, widened.hi)) {
        // z moves to the row's exit while fromZ stays at its entry, so sideways movement starts
        // again only behind the row. The count and the last grant are unchanged.
        add(lo, hi, [&](Piece& piece) {
            piece.holdsRow = true;
            piece.z = row.exitZ;
        });
    }
}

Solver::Layer Solver::PassCheckpoint(const Layer& before, const SolverLevel::Checkpoint& checkpoint,
                                     Bounds& bounds) const {
    Layer after;
    for (std::size_t i = 0; i < before.size(); ++i) {
        Piece piece = before[i];
        // Bounds are taken from every arriving piece, including those that cannot pay. If none
        // arrives, both stay empty.
        bounds.best = std::max(bounds.best.value_or(piece.count), piece.count);
        bounds.worst = std::min(bounds.worst.value_or(piece.count), piece.count);
        piece.parent = static_cast<int>(i);
        piece.gate = -1;
        piece.holdsRow = false;
        piece.granted = false; // the runner stands longer than the lockout lasts
        if (checkpoint.finish) {
            after.push_back(piece);
            continue;
        }
        const int arriving = piece.count;
        // Each cost gives its own piece. Arriving with 5 at a cost of 3-5 leaves counts 2 and 1; a
        // cost of 5 would leave nothing, so that branch ends. `arriving` is held apart because
        // piece.count is overwritten on each turn.
        for (int cost = checkpoint.minCost; cost <= checkpoint.maxCost && cost < arriving; ++cost) {
            piece.count = arriving - cost;
            Keep(after, piece);
        }
    }
    return after;
}

// Pieces are comparable only if they have the same future: equal count, equal z and the same
// lockout state. Among those, a new [0, 0.5] is dropped when [-1, 1] is there, and a new [-2, 2]
// replaces it. Intervals that merely overlap both stay.
void Solver::Keep(Layer& layer, const Piece& piece) {
    const auto same = [&](const Piece& other) {
        return other.count == piece.count && other.z == piece.z && other.granted == piece.granted &&
               (!piece.granted || other.grantZ == piece.grantZ);
    };
    for (const Piece& other : layer) {
        if (same(other) && other.lo <= piece.lo && other.hi >= piece.hi) {
            return;
        }
    }
    std::erase_if(layer, [&](const Piece& other) {
        return same(other) && piece.lo <= other.lo && piece.hi >= other.hi;
    });
    layer.push_back(piece);
}

// Ties go to the first piece in the layer; an empty layer gives no result.
std::optional<std::pair<std::size_t, int>> Solver::Extreme(std::size_t layer, bool most) const {
    const Layer& pieces = _layers[layer];
    std::optional<std::pair<std::size_t, int>> found;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const int count = pieces[i].count;
        const int held = found ? pieces[static_cast<std::size_t>(found->second)].count : 0;
        if (!found || (most ? count > held : count < held)) {
            found = std::pair{layer, static_cast<int>(i)};
        }
    }
    return found;
}

// Back from a piece to the start: at every piece the middle of the x it allows, given the x chosen for
// the piece after it, so that the runner keeps as far from every edge as the way allows.
Solver::Path Solver::PathTo(std::size_t layer, int index) const {
    Path path;
    const Piece* piece = &_layers[layer][static_cast<std::size_t>(index)];
    float lo = piece->lo;
    float hi = piece->hi;
    for (std::size_t at = layer; at > 0; --at) {
        const float x = 0.5f * (lo + hi);
        // A piece that met a refused row or a checkpoint adds no waypoint, as it has no x to hold
        // there.
        if (piece->gate >= 0 || piece->holdsRow) {
            path.waypoints.push_back({x, piece->fromZ, piece->z, piece->gate});
        }
        // The event between layers at - 1 and at is a checkpoint when at - 1 was recorded as its
        // arriving layer. The parent's count is then the count before the cost was paid.
        const auto checkpoint = std::find(_checkpointLayer.begin(), _checkpointLayer.end(), at - 1);
        const Piece& parent = _layers[at - 1][static_cast<std::size_t>(piece->parent)];
        if (checkpoint != _checkpointLayer.end()) {
            path.counts.push_back(parent.count);
        }
        // For x = 1.25 and a reach of 1, a parent interval of [-2, 1] narrows to [0.25, 1], so its
        // x becomes 0.625. Across a checkpoint the reach adds nothing and x carries over.
        const float reach = Reach(parent.z, piece->fromZ);
        lo = std::max(parent.lo, x - reach);
        hi = std::min(parent.hi, x + reach);
        piece = &parent;
    }
    std::reverse(path.waypoints.begin(), path.waypoints.end());
    std::reverse(path.counts.begin(), path.counts.end());
    return path;
}

Solver::Path Solver::BestPath() const {
    // Goes from the last checkpoint backwards, so the first layer with any piece is the furthest
    // point reached.
    for (std::size_t k = _checkpointOrder.size(); k-- > 0;) {
        const bool finish = _level.checkpoints[static_cast<std::size_t>(_checkpointOrder[k])].finish;
        // At the finish the search starts one layer later, so PathTo crosses that checkpoint and
        // records its count itself. At an objective it starts from the arriving pieces, and the
        // count is appended by hand.
        const std::size_t layer = finish ? _checkpointLayer[k] + 1 : _checkpointLayer[k];
        if (const auto found = Extreme(layer, true)) {
            Path path = PathTo(found->first, found->second);
            if (!finish) {
                path.counts.push_back(_layers[layer][static_cast<std::size_t>(found->second)].count);
            }
            path.finished = finish;
            return path;
        }
    }
    return {};
}

Solver::Path Solver::WorstPath() const {
    for (std::size_t k = 0; k < _checkpointOrder.size(); ++k) {
        const auto& checkpoint = _level.checkpoints[static_cast<std::size_t>(_checkpointOrder[k])];
        const std::size_t layer = checkpoint.finish ? _checkpointLayer[k] + 1 : _checkpointLayer[k];
        const auto found = Extreme(layer, false);
        if (!found) {
            return {};
        }
        const int count = _layers[layer][static_cast<std::size_t>(found->second)].count;
        // Paying needs a count above the cost, so arriving with 5 at a lowest cost of 5 already
        // loses, whatever is drawn. With 6 the path can still go on, and the search moves to the
        // next checkpoint.
        if (checkpoint.finish || count <= checkpoint.minCost) {
            Path path = PathTo(found->first, found->second);
            if (!checkpoint.finish) {
                path.counts.push_back(count);
            }
            path.finished = checkpoint.finish;
            return path;
        }
    }
    return {};
}

} // namespace Varnholt::Tools
