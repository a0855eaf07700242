// The render model: what to draw, as plain data on scene objects. Nothing here talks to a graphics
// device; a backend reads these components each frame and draws them (the headless backend draws
// nothing and needs nothing more). So every piece works, and is tested, without a GPU.
//
// - Meshes (Mesh, Primitives, MeshLibrary) are shared, immutable by default, and edited through a mesh
//   filter's own copy.
// - Renderers (this base, MeshRenderer, LineRenderer, SpriteRenderer) own their materials by value:
//   changing a renderer's material changes that renderer alone, and copying a renderer (a template
//   copy) copies its materials.
// - The camera turns world points into screen pixels and back, for the current Screen.
// - RenderSettings holds what belongs to the whole scene: the one sky material.
#pragma once

#include "render/Material.hpp"
#include "scene/World.hpp"

#include <vector>

namespace Kiln {

class Renderer : public Component {
public:
    static auto Fields() { return FieldList(Field("materials", &Renderer::_materials)); }

    std::vector<Material>& Materials() { return _materials; }
    const std::vector<Material>& Materials() const { return _materials; }
    void SetMaterials(std::vector<Material> materials) { _materials = std::move(materials); }

    // The first material. A renderer without materials is given one default material first, so there
    // is always one to read and tint.
    Material& GetMaterial();
    // Replaces the first material (or adds it when there is none).
    void SetMaterial(const Material& material);
    // The materials to read without changing them. They are this renderer's own, as every material is;
    // nothing is shared between renderers.
    const std::vector<Material>& SharedMaterials() const { return _materials; }

private:
    std::vector<Material> _materials;
};

} // namespace Kiln
