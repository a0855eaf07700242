/*
 * Rebuilds the whole set of debug lines on each Gather, which walks the scene depth first from its
 * roots and then adds the navigation mesh once for the world. A component goes to the first kind
 * it matches: level, collider, or else the registered probes. Those probes are the only state held
 * between calls, so a Watch call shows its effect from the next Gather on.
 */
#include "Varnholt/Tools/EditorShapes.hpp"

#include "Varnholt/Gameplay/Level.hpp"
#include "navigation/NavigationSystem.hpp"
#include "physics/Collider.hpp"

namespace Varnholt::Tools {

void EditorShapes::Gather(const Kiln::World& world, Kiln::DebugLines& lines) const {
    lines.Clear();
    lines.SetWidth(LineWidth);
    for (const Kiln::SceneObject* root : world.Roots()) {
        Visit(*root, lines);
    }
    AddNavMesh(world, lines);
}

void EditorShapes::Visit(const Kiln::SceneObject& object, Kiln::DebugLines& lines) const {
    // Returning here drops the whole subtree, so the children of an inactive or template object
    // are never visited, whatever their own state.
    if (!object.ActiveInHierarchy() || object.IsTemplate()) {
        return;
    }
    for (const auto& component : object.Components()) {
        if (component->Enabled()) {
            VisitComponent(*component, lines);
        }
    }
    for (const Kiln::Transform* child : object.Transform().Children()) {
        Visit(child->Object(), lines);
    }
}

void EditorShapes::VisitComponent(const Kiln::Component& component, Kiln::DebugLines& lines) const {
    if (const auto* level = dynamic_cast<const Varnholt::Gameplay::Level*>(&component)) {
        lines.WireSphere(level->SpawnMarkerCenter(), Varnholt::Gameplay::Level::SpawnMarkerRadius,
                         Varnholt::Gameplay::Level::SpawnMarkerColor);
        return;
    }
    if (const auto* collider = dynamic_cast<const Kiln::Collider*>(&component)) {
        if (collider->isTrigger) {
            lines.WireBox(collider->Bounds(), TriggerColor);
        }
        // A collider that is no trigger draws nothing, yet it still ends here and never reaches
        // the probes.
        return;
    }
    for (const Probe probe : _probes) {
        probe(component, lines);
    }
}

void EditorShapes::AddNavMesh(const Kiln::World& world, Kiln::DebugLines& lines) {
    const auto* navigation = world.System<Kiln::NavigationSystem>();
    if (!navigation) {
        return;
    }
    for (const Kiln::NavTriangle& triangle : navigation->Mesh().Triangles()) {
        lines.Triangle(triangle.corners[0], triangle.corners[1], triangle.corners[2], NavMeshColor);
    }
}

} // namespace Varnholt::Tools
