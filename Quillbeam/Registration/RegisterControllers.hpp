// Makes the navigation that the framework's controllers, spawner and pickup source stand on loadable
// from content: the engine's NavMeshAgent and NavMeshSource components under their type names, and
// navigation mesh files (engine/navigation/NavMeshFile.hpp) as assets, so that a NavMeshSource can
// name one by path ("navMesh": "Navigation/Road"). Each file is read and checked once. The
// controllers, the spawner and the pickup source are abstract: a game registers its own types.
#pragma once

#include "assets/AssetCache.hpp"
#include "scene/ComponentRegistry.hpp"

namespace Quillbeam {

void RegisterControllers(Kiln::ComponentRegistry& registry, Kiln::AssetCache& assets);

} // namespace Quillbeam
