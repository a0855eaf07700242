/*
 * Fills one DrawList per frame by walking the active hierarchy depth first. Meshes go into batches
 * and sprites and world text into quads as they are met, while particle systems and lines are only
 * queued, because their quads face a camera that is settled after the walk. Collect resets the
 * per-frame members first, so the pointers they hold, including those behind RootCanvases(),
 * belong to the latest call. Quad order matters: NoteLabel joins neighbouring quads into labels by
 * their indices in worldQuads.
 */
#include "drawdata/SceneCollector.hpp"

#include "drawdata/LineQuads.hpp"
#include "drawdata/SpriteLook.hpp"
#include "drawdata/TextLayout.hpp"
#include "particles/ParticleRenderer.hpp"
#include "particles/ParticleSystem.hpp"
#include "render/Camera.hpp"
#include "render/Light.hpp"
#include "render/LineRenderer.hpp"
#include "render/MeshFilter.hpp"
#include "render/MeshRenderer.hpp"
#include "render/RenderSettings.hpp"
#include "render/SpriteRenderer.hpp"
#include "render/SpriteSheet.hpp"
#include "ui/Canvas.hpp"
#include "ui/TextLabel.hpp"

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

namespace Kiln {
namespace {

constexpr float WorldTextOutline = 0.22f;

Vec4 ToVec4(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

// Only the first material counts; null when the renderer has none.
const Material* FirstMaterial(const Renderer& renderer) {
    const auto& materials = renderer.SharedMaterials();
    return materials.empty() ? nullptr : &materials.front();
}

// White stands in for a missing material because callers multiply by this colour, and white leaves
// the other factor unchanged.
Vec4 MainColor(const Renderer& renderer) {
    const Material* material = FirstMaterial(renderer);
    return material ? ToVec4(material->color) : Vec4{1, 1, 1, 1};
}

} // namespace

void SceneCollector::Collect(const World& world, const RenderSettings& settings, Vec2 screenSize,
                             DrawList& list) {
    list.Clear();
    list.screenSize = screenSize;
    // Set before the walk, since AddSprite looks names up in this sheet.
    list.sprites = world.System<SpriteSheet>();
    _screenSize = screenSize;
    _camera = nullptr;
    _hasLight = false;
    _canvases.clear();
    _particleSystems.clear();
    _lines.clear();
    const Material& sky = settings.SkyMaterial();
    list.skyBottom = ToVec4(sky.GetColor(RenderSettings::SkyBottomColor));
    list.skyTop = ToVec4(sky.GetColor(RenderSettings::SkyTopColor));
    // Default light, kept only if the walk meets no enabled light; UseLight overwrites both
    // values.
    list.toLight = glm::normalize(Vec3{-0.3f, 1, -0.5f});
    list.lightColor = {1, 1, 1};
    for (const SceneObject* root : world.Roots()) {
        Visit(*root, list);
    }
    // Runs after the walk so that the chosen camera replaces the one found there. If it is gone,
    // inactive or disabled, the found camera stays.
    if (const Camera* chosen = _chosenCamera.Get(); chosen && chosen->IsActiveAndEnabled()) {
        _camera = chosen;
    }
    // With no camera, particles and lines are left out, though meshes, sprites and text from the
    // walk remain in the list.
    if (_camera) {
        // Has to come first: AddParticles reads cameraRight and cameraUp from the list, and
        // AddLine reads cameraPosition.
        UseCamera(*_camera, list);
        for (const ParticleSystem* system : _particleSystems) {
            AddParticles(*system, list);
        }
        for (const LineRenderer* line : _lines) {
            AddLine(*line, list);
        }
    }
}

// An inactive object ends its whole branch, whereas a disabled component is skipped alone and the
// children are still visited.
void SceneCollector::Visit(const SceneObject& object, DrawList& list) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    // Tested before the components, so nothing on a root canvas object or below it is collected
    // here, not even a camera or light. A disabled or nested canvas does not stop the walk.
    if (const Canvas* canvas = RootCanvasOf(object)) {
        _canvases.push_back(canvas);
        return;
    }
    for (const auto& component : object.Components()) {
        if (component->Enabled()) {
            VisitComponent(*component, list);
        }
    }
    for (const Kiln::Transform* child : object.Transform().Children()) {
        Visit(child->Object(), list);
    }
}

void SceneCollector::VisitComponent(const Component& component, DrawList& list) {
    switch (_kinds.Of(component)) {
    case DrawnKind::MeshRenderer:
        AddMesh(component, list);
        break;
    case DrawnKind::TextLabel:
        AddWorldText(component, list);
        break;
    case DrawnKind::SpriteRenderer:
        AddSprite(component, list);
        break;
    case DrawnKind::ParticleSystem:
        _particleSystems.push_back(static_cast<const ParticleSystem*>(&component));
        break;
    case DrawnKind::LineRenderer:
        _lines.push_back(static_cast<const LineRenderer*>(&component));
        break;
    case DrawnKind::Camera:
        // Keeps the first camera met; Visit has already filtered out inactive objects and disabled
        // components.
        _camera = _camera ? _camera : static_cast<const Camera*>(&component);
        break;
    case DrawnKind::Light:
        UseLight(static_cast<const Light&>(component), list);
        break;
    default:
        break;
    }
}

void SceneCollector::UseLight(const Light& light, DrawList& list) {
    if (_hasLight) {
        return;
    }
    _hasLight = true;
    // Negated because the list stores the direction from a surface towards the light, while
    // Forward is the way the light shines.
    list.toLight = -light.Transform().Forward();
    const Color c = light.Color();
    list.lightColor = Vec3{c.r, c.g, c.b} * light.Intensity();
}

// The first Canvas component decides: if it is disabled or not a root, the result is null. Enabled
// is tested here because Visit calls this before its own check.
const Canvas* SceneCollector::RootCanvasOf(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (_kinds.Of(*component) == DrawnKind::Canvas) {
            const auto* canvas = static_cast<const Canvas*>(component.get());
            return canvas->Enabled() && canvas->IsRoot() ? canvas : nullptr;
        }
    }
    return nullptr;
}

const MeshFilter* SceneCollector::FilterOf(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (_kinds.Of(*component) == DrawnKind::MeshFilter) {
            return static_cast<const MeshFilter*>(component.get());
        }
    }
    return nullptr;
}

void SceneCollector::AddMesh(const Component& component, DrawList& list) {
    const auto& renderer = static_cast<const MeshRenderer&>(component);
    const MeshFilter* filter = FilterOf(renderer.Object());
    if (!filter || !filter->mesh || filter->mesh->Triangles().empty()) {
        return;
    }
    const Material* material = FirstMaterial(renderer);
    const Vec4 color = material ? ToVec4(material->color) : Vec4{1, 1, 1, 1};
    // Fully see-through objects never reach a batch, so they cost no instance.
    if (color.w <= 0) {
        return;
    }
    const Mat4& model = renderer.Transform().LocalToWorld();
    MeshBatchKey key;
    key.mesh = filter->mesh.get();
    key.shading = material && material->shader == "unlit" ? MeshShading::Unlit : MeshShading::Lit;
    // The small margin keeps rounding from turning an opaque colour into a blended one: alpha
    // 0.9995 stays opaque, 0.99 is blended.
    key.transparent = color.w < 0.999f;
    // The sign of the 3x3 determinant tells whether the winding flips: scale (-1, 1, 1) gives -1
    // and is mirrored, (-1, -1, 1) gives +1 and is not.
    key.mirrored = glm::determinant(glm::mat3(model)) < 0;
    MeshBatch& batch = list.BatchFor(key);
    // Shares ownership only when the batch does not hold this mesh yet, so further instances skip
    // the shared pointer copy.
    if (batch.mesh.get() != key.mesh) {
        batch.mesh = filter->mesh;
    }
    batch.instances.push_back({model, color});
}

void SceneCollector::AddSprite(const Component& component, DrawList& list) {
    const auto& sprite = static_cast<const SpriteRenderer&>(component);
    const Mat4& m = sprite.Transform().LocalToWorld();
    QuadInstance quad;
    quad.center = Vec3(m[3]);
    // Matrix columns 0 and 1 are the object's x and y axes in the world, scale included. Half of
    // each is the quad's half side: an x scale of 3 gives an axisX of length 1.5.
    quad.axisX = Vec3(m[0]) * 0.5f;
    quad.axisY = Vec3(m[1]) * 0.5f;
    quad.color = ToVec4(sprite.Color()) * MainColor(sprite);
    ApplySprite(list.sprites, sprite.Sprite(), quad);
    list.worldQuads.push_back(quad);
    NoteLabel(sprite.Object(), list.worldQuads.size() - 1, list);
}

// World text keeps the shape of its glyphs: one text unit is the label's vertical scale both ways.
void SceneCollector::AddWorldText(const Component& component, DrawList& list) {
    const auto& label = static_cast<const TextLabel&>(component);
    const Mat4& m = label.Transform().LocalToWorld();
    const float unit = glm::length(Vec3(m[1]));
    const Vec3 across = Vec3(m[0]);
    // Rejects a flattened label before normalize would divide by zero; the negated test also
    // catches a NaN length.
    if (!(unit > 0) || glm::dot(across, across) <= 0) {
        return;
    }
    TextPlacement place = TextLayout::StyleOf(label, WorldTextOutline);
    place.center = Vec3(m[3]);
    // Takes only the direction from the x axis and its length from the y axis: under scale (4, 2)
    // both text axes have length 2.
    place.right = glm::normalize(across) * unit;
    place.up = Vec3(m[1]);
    const std::size_t first = list.worldQuads.size();
    TextLayout::Append(label.Text(), place, _atlas, list.worldQuads);
    NoteLabel(label.Object(), first, list);
}

// A text drawn right after the sprite of its own object or of its parent belongs to that sprite's label.
void SceneCollector::NoteLabel(const SceneObject& object, std::size_t firstQuad, DrawList& list) {
    const std::size_t end = list.worldQuads.size();
    // Text without a visible glyph adds no quads and so gets no label.
    if (end == firstQuad) {
        return;
    }
    if (!list.worldLabels.empty()) {
        WorldLabel& last = list.worldLabels.back();
        const Kiln::Transform* parent = object.Transform().Parent();
        const bool onLast = &object == last.object || (parent && &parent->Object() == last.object);
        // Quad ranges are half open and must touch to be joined. A sprite at quad 7 makes the
        // range 7 to 8; its child's text of five glyphs starts at 8 and stretches it to 13. Object
        // and anchor stay the sprite's, so a second child drawn next can join too.
        if (onLast && last.endQuad == firstQuad) {
            last.endQuad = end;
            return;
        }
    }
    WorldLabel label;
    label.object = &object;
    label.anchor = object.Transform().Position();
    label.firstQuad = firstQuad;
    label.endQuad = end;
    list.worldLabels.push_back(label);
}

void SceneCollector::AddParticles(const ParticleSystem& system, DrawList& list) const {
    const ParticleRenderer* renderer = system.Renderer();
    if (!renderer || !renderer->Enabled() || system.ParticleCount() == 0) {
        return;
    }
    const Vec4 tint = MainColor(*renderer);
    const bool local = system.simulationSpace == ParticleSystem::SimulationSpace::Local;
    const Mat4& m = system.Transform().LocalToWorld();
    std::vector<QuadInstance>& quads = renderer->drawOverUi ? list.overUiQuads : list.worldQuads;
    for (const Particle& p : system.SimulatedParticles()) {
        QuadInstance quad;
        // The w of 1 lets the matrix move local positions as well as turn them; world-space
        // particles are used as they are.
        quad.center = local ? Vec3(m * Vec4(p.position, 1)) : p.position;
        // Spanned by the camera's axes to face the viewer. The system's own scale does not change
        // the size, even in local space: size 0.4 gives half sides of 0.2.
        quad.axisX = list.cameraRight * (p.size * 0.5f);
        quad.axisY = list.cameraUp * (p.size * 0.5f);
        quad.color = ToVec4(p.color) * tint;
        quad.params = {static_cast<float>(QuadShape::Spark), 0.3f, 1, 0};
        quads.push_back(quad);
    }
}

void SceneCollector::AddLine(const LineRenderer& line, DrawList& list) const {
    const LineLook look{line.Width(), ToVec4(line.Color()) * MainColor(line)};
    if (line.UseWorldSpace()) {
        LineQuads::Append(line.Positions(), look, list.cameraPosition, list.worldQuads);
        return;
    }
    // Points in the object's space: taken to the world one quad list at a time.
    const std::size_t first = list.worldQuads.size();
    // The eye is brought into the line's space, where the points are, so the segments turn towards
    // it before Place moves them.
    LineQuads::Append(line.Positions(), look, line.Transform().InverseTransformPoint(list.cameraPosition),
                      list.worldQuads);
    // Starts at `first` because earlier quads in the list are already in world space.
    LineQuads::Place(list.worldQuads, first, line.Transform().LocalToWorld());
}

void SceneCollector::UseCamera(const Camera& camera, DrawList& list) const {
    // A 1080 by 1920 screen gives 0.5625; a screen without height falls back to 1 instead of
    // dividing by zero.
    const float aspect = _screenSize.y > 0 ? _screenSize.x / _screenSize.y : 1.0f;
    list.hasCamera = true;
    list.view = camera.ViewMatrix();
    list.projection = camera.ProjectionMatrix(aspect);
    const Kiln::Transform& t = camera.Transform();
    list.cameraPosition = t.Position();
    list.cameraRight = t.Right();
    list.cameraUp = t.Up();
}

} // namespace Kiln
