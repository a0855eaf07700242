/*
 * Adds three components and one asset kind to the registry and cache passed in, keeping no state
 * of its own; call it before loading content that names these types.
 */
#include "Quillbeam/Registration/RegisterFrameworkPieces.hpp"

#include "Quillbeam/Data/DrawMeshTemplateData.hpp"
#include "Quillbeam/Gameplay/Draw/DrawCanvas.hpp"
#include "Quillbeam/Gameplay/SoftBody.hpp"
#include "Quillbeam/Gameplay/World/TaskCollider.hpp"

namespace Quillbeam {

void RegisterFrameworkPieces(Kiln::ComponentRegistry& registry, Kiln::AssetCache& assets) {
    registry.Register<Gameplay::World::TaskCollider>();
    registry.Register<Gameplay::SoftBody>();
    registry.Register<Gameplay::Draw::DrawCanvas>();
    assets.RegisterKind<Data::DrawMeshTemplateData>();
}

} // namespace Quillbeam
