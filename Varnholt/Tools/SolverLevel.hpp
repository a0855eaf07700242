// A level as the solver sees it: the rows of gates and the objectives along the track, each reduced to
// the runner's centre. A gate is met when the runner's box first overlaps its trigger, so it spans the
// runner's x from its box's left side minus half the runner's width to its right side plus that, and it
// is entered at the z where the runner's front reaches it. Rows group gates whose depths overlap (as the
// bots see them); a counted objective or the finish spans the corridor (LevelGeometry checks that) and
// is met whatever the runner's x.
#pragma once

#include "Varnholt/Definitions/MultiplierType.hpp"
#include "Varnholt/Tools/ValidationRules.hpp"

#include "scene/World.hpp"

#include <string>
#include <vector>

namespace Varnholt::Tools {

struct SolverLevel {
    struct Gate {
        const Kiln::SceneObject* object = nullptr;
        Varnholt::Definitions::MultiplierType type = Varnholt::Definitions::MultiplierType::Sum;
        int value = 0;
        float minX = 0; // the runner's centre overlaps the gate for x in (minX, maxX)
        float maxX = 0;
    };
    struct Row {
        float entryZ = 0; // the runner's centre when its front reaches the row
        float exitZ = 0;  // ... when its back leaves it
        std::vector<int> gates;
    };
    struct Checkpoint {
        const Kiln::SceneObject* object = nullptr;
        bool finish = false;
        int minCost = 0; // a gift's count is drawn from [minCost, maxCost]
        int maxCost = 0;
        float entryZ = 0;
    };
    // Along the track: a row (index into rows) or a checkpoint (index into checkpoints).
    struct Event {
        bool row = false;
        int index = 0;
        float z = 0;
    };

    std::vector<Gate> gates;
    std::vector<Row> rows;
    std::vector<Checkpoint> checkpoints;
    std::vector<Event> events; // in track order
    float startX = 0;
    float startZ = 0;
    int startTeeth = 0;

    static SolverLevel From(const Kiln::SceneObject& level, const ValidationRules& rules);
};

} // namespace Varnholt::Tools
