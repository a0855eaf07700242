// A running engine for the game-flow, UI and camera tests (seed 7): the engine's own systems, with a
// stepped clock that moves with every frame, an in-memory store and the analytics services on one
// in-memory sink. Step() runs one engine frame.
#pragma once

#include "support/DeclaredField.hpp"
#include "support/EngineTestWorld.hpp"

namespace FlowTesting {

struct FlowTestWorld : TestSupport::EngineTestWorld {
    FlowTestWorld() : EngineTestWorld(7) {}
};

using TestSupport::SetDeclaredField;

} // namespace FlowTesting
