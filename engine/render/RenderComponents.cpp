/*
 * Enters the mesh, line, sprite, camera and light component types into a registry the caller owns.
 */
#include "render/RenderComponents.hpp"

#include "render/Camera.hpp"
#include "render/Light.hpp"
#include "render/LineRenderer.hpp"
#include "render/MeshFilter.hpp"
#include "render/MeshRenderer.hpp"
#include "render/SpriteRenderer.hpp"

namespace Kiln {

// Engine calls this from its constructor, on its own registry.
void RegisterRenderComponents(ComponentRegistry& registry) {
    registry.Register<MeshFilter>();
    registry.Register<MeshRenderer>();
    registry.Register<LineRenderer>();
    registry.Register<SpriteRenderer>();
    registry.Register<Camera>();
    registry.Register<Light>();
}

} // namespace Kiln
