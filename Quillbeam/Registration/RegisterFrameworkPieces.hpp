// Makes the framework's level-scripting, effect and drawing pieces loadable from content: the components
// TaskCollider, SoftBody and DrawCanvas under their type names, and the asset kind DrawMeshTemplateData,
// so that a result template can name a saved drawing by path. DrawResult is abstract: a game registers
// its own result type.
#pragma once

#include "assets/AssetCache.hpp"
#include "scene/ComponentRegistry.hpp"

namespace Quillbeam {

void RegisterFrameworkPieces(Kiln::ComponentRegistry& registry, Kiln::AssetCache& assets);

} // namespace Quillbeam
