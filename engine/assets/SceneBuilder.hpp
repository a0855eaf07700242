// Builds scene objects from their content description, for a scene file (many roots) or a template file
// (one root, built as a world template). Building is two passes over the file:
//   1. every object is created with its components, children and template instances, and every id is
//      recorded;
//   2. every described field is loaded, so references may point at objects later in the file.
// Scene roots stay inactive until ActivateRoots, so no hook runs until the whole scene exists; then the
// roots are activated in file order, which runs the creation steps (first-frame steps follow in the
// frame loop).
//
// An object description:
//   {"id": "crate1", "name": "Crate", "tag": "Untagged", "active": true,
//    "position": [x, y, z], "rotation": [ex, ey, ez], "scale": [x, y, z],
//    "components": [{"type": "Mover", "enabled": true, "fields": {"speed": 2}}],
//    "children": [ ...object descriptions... ]}
// A template instance:
//   {"template": "Templates/Crate", "id": "c1", "name": ..., "tag": ..., "active": ...,
//    "position": ..., "rotation": ..., "scale": ...,
//    "overrides": {"": {"Crate": {"weight": 3}}, "Lid/Left": {"Collider[1]": {"size": [1, 2, 1]}}}}
// Override keys are child paths below the instance ("" is the instance itself, "A/B" the child B of its
// child A, matched by name); inside them components are named by type, "Type[n]" picking the n-th (from
// 0) of that type. References: {"ref": "c1"} names an object by id, {"ref": "c1/Lid"} a child of it by
// path; templates and assets go by resource path (scene/FieldJson.hpp).
#pragma once

#include "scene/FieldJson.hpp"
#include "scene/Ref.hpp"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Kiln {

class Component;
class TemplateLibrary;
class Transform;
class World;

class SceneBuilder final : public FieldLoadContext {
public:
    SceneBuilder(TemplateLibrary& templates, std::string fileName);

    // Pass 1 for a scene file's "objects" array: the roots stay inactive.
    void CreateSceneObjects(const Json& objects);
    // Pass 1 for a template file's "object": built as a world template.
    SceneObject& CreateTemplateObject(const Json& description);
    // Pass 2: every described field, in file order.
    void LoadFields();
    // Activates the scene roots that the file wants active, in file order.
    void ActivateRoots();
    // The root objects made so far (also after a failure, for cleaning up).
    const std::vector<SceneObject*>& Built() const { return _built; }

    SceneObject* FindObject(std::string_view id) override;
    SceneObject* LoadTemplate(std::string_view path) override;
    std::shared_ptr<void> LoadAsset(std::string_view path, std::type_index type) override;

private:
    struct PendingFields {
        Component* component;
        const Json* fields;
        std::string object;
        std::string componentLabel;
    };
    struct PendingRoot {
        ObjectRef object;
        bool active;
    };

    World& TargetWorld() const;
    SceneObject& CreateDescribed(const Json& description, Transform* parent);
    SceneObject& CreatePlain(const Json& description, Transform* parent);
    SceneObject& CreateInstance(const Json& description, Transform* parent);
    SceneObject& CopyTemplate(const Json& description, Transform* parent, bool& templateActive);
    void ReadPlacement(const Json& description, SceneObject& target);
    void SetActivity(SceneObject& target, bool active, bool isRoot);
    void RegisterId(const Json& description, SceneObject& target);
    void AddComponents(const Json& components, SceneObject& target);
    void AddComponent(const Json& entry, SceneObject& target);
    void AddChildren(const Json& children, SceneObject& target);
    void AddOverrides(const Json& overrides, SceneObject& instance, const std::string& templatePath);
    void AddOverride(const std::string& childPath, const Json& components, SceneObject& instance,
                     const std::string& templatePath);
    template <class T>
    bool ReadOptional(const Json& description, const char* key, T& out);

    TemplateLibrary& _templates;
    bool _buildingTemplate = false;
    std::vector<SceneObject*> _built;
    std::vector<PendingRoot> _roots;
    std::vector<PendingFields> _pending;
    std::map<std::string, SceneObject*, std::less<>> _ids;
};

} // namespace Kiln
