// What every sample starts from: a headless engine over the samples' content folder, seeded from the
// command line, with the framework pieces registered for content. Samples add their own component types
// and load their scene.
#pragma once

#include "Quillbeam/Registration/RegisterFrameworkPieces.hpp"
#include "SampleRegistry.hpp"
#include "runtime/Engine.hpp"

#include <memory>

inline std::unique_ptr<Kiln::Engine> MakeSampleEngine(const SampleOptions& options) {
    Kiln::EngineSetup setup;
    setup.seed = options.seed;
    setup.contentRoot = options.contentRoot;
    auto engine = std::make_unique<Kiln::Engine>(std::move(setup));
    Quillbeam::RegisterFrameworkPieces(engine->Registry(), engine->Assets());
    return engine;
}

// "yes" or "no", for the summaries.
inline const char* YesNo(bool value) {
    return value ? "yes" : "no";
}
