/*
 * Builds the objects that a parsed content document describes, either the roots of a scene or one
 * template. The work runs in stages: objects, components and ids are made first, while component
 * fields are only queued; LoadFields then fills them, when FindObject can find any id in the
 * document, and ActivateRoots switches on the scene's roots last. The queue points into the Json,
 * so the document has to live until LoadFields is done. Throughout, `object` and `field` hold the
 * place being read, and each step keeps them current so that a failure names the right spot.
 */
#include "assets/SceneBuilder.hpp"

#include "assets/AssetCache.hpp"
#include "assets/ContentFormat.hpp"
#include "assets/TemplateLibrary.hpp"
#include "scene/ChildPath.hpp"
#include "scene/ComponentRegistry.hpp"
#include "scene/World.hpp"

#include <charconv>

namespace Kiln {

namespace {

// "Car" and "Wheel" give "Car/Wheel"; when either side is empty the other comes back without a
// slash.
std::string JoinPath(const std::string& parent, std::string_view name) {
    if (name.empty()) {
        return parent;
    }
    return parent.empty() ? std::string(name) : parent + "/" + std::string(name);
}

// How an object is named in messages before it is built.
std::string LabelOf(const Json& description) {
    // The first string among these keys wins. A value of another type is passed over, not refused,
    // since this runs before the description has been checked.
    if (description.is_object()) {
        for (const char* key : {"name", "id", "template"}) {
            const auto value = description.find(key);
            if (value != description.end() && value->is_string()) {
                return value->get<std::string>();
            }
        }
    }
    return "(unnamed)";
}

// A first name for the new object; ReadPlacement replaces it when the description has a "name".
std::string DefaultName(const Json& description) {
    const auto id = description.find("id");
    return id != description.end() && id->is_string() ? id->get<std::string>() : "Object";
}

// A component named "Type" (the first of that type) or "Type[n]" (the n-th, from 0).
Component* FindComponent(const SceneObject& target, std::string_view key) {
    std::string_view type = key;
    std::size_t index = 0;
    if (key.ends_with(']')) {
        const std::size_t open = key.rfind('[');
        if (open == std::string_view::npos) {
            return nullptr;
        }
        // The 2 stands for the two brackets: in "Light[12]" the bracket opens at 5 of 9
        // characters, which leaves 9 - 5 - 2 = 2 digits.
        const std::string_view digits = key.substr(open + 1, key.size() - open - 2);
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // The test on `end` refuses trailing characters, as in "Light[1x]", which from_chars alone
        // would read as 1.
        if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size()) {
            return nullptr;
        }
        type = key.substr(0, open);
    }
    for (const auto& component : target.Components()) {
        // The index counts down only on components of the right type: for "Light[1]" the first
        // Light lowers it from 1 to 0 and the second one is returned.
        if (component->TypeName() == type && index-- == 0) {
            return component.get();
        }
    }
    return nullptr;
}

} // namespace

SceneBuilder::SceneBuilder(TemplateLibrary& templates, std::string fileName) : _templates(templates) {
    file = std::move(fileName);
}

World& SceneBuilder::TargetWorld() const {
    return _templates.TargetWorld();
}

void SceneBuilder::CreateSceneObjects(const Json& objects) {
    field = "objects";
    if (!objects.is_array()) {
        Fail(std::string("expected an array of object descriptions, got ") + objects.type_name());
    }
    // Cleared so that messages about the objects inside do not start at "objects".
    field.clear();
    for (const Json& description : objects) {
        CreateDescribed(description, nullptr);
    }
}

SceneObject& SceneBuilder::CreateTemplateObject(const Json& description) {
    // Has to be set before the object is created: it decides how the root is made, whether the
    // root may be an instance, and when activity is applied.
    _buildingTemplate = true;
    return CreateDescribed(description, nullptr);
}

SceneObject& SceneBuilder::CreateDescribed(const Json& description, Transform* parent) {
    // The path grows by one name on the way down and is put back on the way up, so siblings do not
    // pile up in it.
    const std::string parentPath = object;
    object = JoinPath(parentPath, LabelOf(description));
    if (!description.is_object()) {
        Fail(std::string("expected an object description, got ") + description.type_name());
    }
    // The key's presence alone chooses the branch; CopyTemplate later checks that its value is a
    // string.
    SceneObject& made = description.contains("template") ? CreateInstance(description, parent)
                                                         : CreatePlain(description, parent);
    object = parentPath;
    return made;
}

SceneObject& SceneBuilder::CreatePlain(const Json& description, Transform* parent) {
    ContentFormat::RequireOnlyKeys(
        description,
        {"id", "name", "tag", "active", "position", "rotation", "scale", "components", "children"}, *this);
    World& world = TargetWorld();
    const std::string name = DefaultName(description);
    // Only the root of a template file is made as a template; the objects below it are ordinary
    // children.
    SceneObject& made =
        _buildingTemplate && !parent ? world.CreateTemplate(name) : world.CreateObject(name, parent);
    if (!parent) {
        // Only roots are recorded here; a child is attached to its parent.
        _built.push_back(&made);
        made.SetActive(false); // before any component exists, so that no hook runs yet
    }
    ReadPlacement(description, made);
    bool active = true;
    ReadOptional(description, "active", active);
    SetActivity(made, active, !parent);
    RegisterId(description, made);
    if (const auto components = description.find("components"); components != description.end()) {
        AddComponents(*components, made);
    }
    if (const auto children = description.find("children"); children != description.end()) {
        AddChildren(*children, made);
    }
    return made;
}

SceneObject& SceneBuilder::CreateInstance(const Json& description, Transform* parent) {
    // "components" and "children" are refused here: an instance has those of its template and
    // changes them through "overrides".
    ContentFormat::RequireOnlyKeys(
        description,
        {"template", "id", "name", "tag", "active", "position", "rotation", "scale", "overrides"}, *this);
    // CopyTemplate replaces this value with the template's own flag, so an instance that says
    // nothing about "active" takes that flag and not true.
    bool active = true;
    SceneObject& copy = CopyTemplate(description, parent, active);
    ReadPlacement(description, copy);
    ReadOptional(description, "active", active);
    SetActivity(copy, active, !parent);
    RegisterId(description, copy);
    if (const auto overrides = description.find("overrides"); overrides != description.end()) {
        // The path is known to be a string, as CopyTemplate would have failed otherwise.
        AddOverrides(*overrides, copy, description["template"].get<std::string>());
    }
    return copy;
}

SceneObject& SceneBuilder::CopyTemplate(const Json& description, Transform* parent, bool& templateActive) {
    field = "template";
    // Reading a const Json by key needs the key to exist; CreateDescribed calls this way only when
    // it does.
    const Json& path = description["template"];
    if (!path.is_string()) {
        Fail("expected the template's resource path, got " + path.dump());
    }
    // Instances further down in a template file are fine; only its root is refused.
    if (_buildingTemplate && !parent) {
        Fail("the root of a template file cannot itself be a template instance");
    }
    SceneObject* original = LoadTemplate(path.get<std::string>());
    if (!original) {
        Fail("missing template \"" + path.get<std::string>() + "\"");
    }
    field.clear();
    // Copied inactive, so that no hook runs before the scene is whole; the instance takes the template's
    // active flag later unless its description says otherwise.
    templateActive = original->ActiveSelf();
    original->SetActive(false);
    SceneObject& copy = TargetWorld().Copy(*original, parent, false);
    // The loaded template gets its own flag back, so that the next instance copied from it reads
    // the right one.
    original->SetActive(templateActive);
    if (!parent) {
        _built.push_back(&copy);
    }
    return copy;
}

// A key that is absent changes nothing, so an instance keeps its template's name, tag and
// placement wherever its description is silent.
void SceneBuilder::ReadPlacement(const Json& description, SceneObject& target) {
    std::string text;
    if (ReadOptional(description, "name", text)) {
        target.SetName(text);
    }
    if (ReadOptional(description, "tag", text)) {
        target.SetTag(text);
    }
    Vec3 vector{};
    Quat rotation{};
    if (ReadOptional(description, "position", vector)) {
        target.Transform().SetLocalPosition(vector);
    }
    if (ReadOptional(description, "rotation", rotation)) {
        target.Transform().SetLocalRotation(rotation);
    }
    if (ReadOptional(description, "scale", vector)) {
        target.Transform().SetLocalScale(vector);
    }
}

// A scene root stays inactive for now, and the state it asked for waits in `_roots`.
void SceneBuilder::SetActivity(SceneObject& target, bool active, bool isRoot) {
    if (isRoot && !_buildingTemplate) {
        _roots.push_back({&target, active}); // activated once the whole scene exists
    } else {
        target.SetActive(active); // below an inactive root or in a template: no hook runs
    }
}

void SceneBuilder::RegisterId(const Json& description, SceneObject& target) {
    std::string id;
    if (!ReadOptional(description, "id", id)) {
        return;
    }
    field = "id";
    // The slash is reserved because FindObject splits a reference such as "car/Door" at the first
    // one.
    if (id.empty() || id.find('/') != std::string::npos) {
        Fail("an id is a non-empty name without \"/\", got \"" + id + "\"");
    }
    // emplace keeps the first object under an id and reports the clash. Ids share one map over all
    // depths, so a nested object cannot reuse a root's id.
    if (!_ids.emplace(id, &target).second) {
        Fail("duplicate id \"" + id + "\"");
    }
    field.clear();
}

void SceneBuilder::AddComponents(const Json& components, SceneObject& target) {
    field = "components";
    if (!components.is_array()) {
        Fail(std::string("expected an array of components, got ") + components.type_name());
    }
    for (std::size_t i = 0; i < components.size(); ++i) {
        // Gives messages the position in the array, as "components[2]", since a type can occur
        // more than once.
        field = "components[" + std::to_string(i) + "]";
        AddComponent(components[i], target);
    }
    field.clear();
}

void SceneBuilder::AddComponent(const Json& entry, SceneObject& target) {
    if (!entry.is_object()) {
        Fail("expected {\"type\": name, \"fields\": {...}}, got " + entry.dump());
    }
    ContentFormat::RequireOnlyKeys(entry, {"type", "enabled", "fields"}, *this);
    const auto typeName = entry.find("type");
    if (typeName == entry.end() || !typeName->is_string()) {
        Fail("a component needs its \"type\" name");
    }
    const ComponentType* type = _templates.Registry().Find(typeName->get<std::string>());
    if (!type) {
        // The names are listed so that a misspelt type can be put right from the message alone.
        std::string known;
        for (const std::string& name : _templates.Registry().Names()) {
            known += (known.empty() ? "" : ", ") + name;
        }
        Fail("unknown component type \"" + typeName->get<std::string>() + "\" (known: " + known + ")");
    }
    // A type can be registered without a create function; it is known by name but cannot be made
    // here.
    if (!type->create) {
        Fail("component type \"" + type->name + "\" cannot be created from content");
    }
    bool enabled = true;
    ReadOptional(entry, "enabled", enabled);
    Component& component = target.AddComponent(*type);
    component.SetEnabled(enabled);
    if (const auto fields = entry.find("fields"); fields != entry.end()) {
        // Queued, not loaded, because a field may refer to an object described later in the
        // document. The object's path is stored too, since `object` will have moved on by then.
        _pending.push_back({&component, &*fields, object, type->name});
    }
}

void SceneBuilder::AddChildren(const Json& children, SceneObject& target) {
    field = "children";
    if (!children.is_array()) {
        Fail(std::string("expected an array of object descriptions, got ") + children.type_name());
    }
    // Each child reports under its own object path, so "children" must not stay in front of its
    // fields.
    field.clear();
    for (const Json& child : children) {
        CreateDescribed(child, &target.Transform());
    }
}

void SceneBuilder::AddOverrides(const Json& overrides, SceneObject& instance,
                                const std::string& templatePath) {
    field = "overrides";
    if (!overrides.is_object()) {
        Fail("expected {\"<child path>\": {\"<component type>\": {fields}}}, got " + overrides.dump());
    }
    // Each key is a path below the instance, and its value maps component names to the fields to
    // change.
    for (auto entry = overrides.begin(); entry != overrides.end(); ++entry) {
        field = "overrides[\"" + entry.key() + "\"]";
        AddOverride(entry.key(), *entry, instance, templatePath);
    }
    field.clear();
}

void SceneBuilder::AddOverride(const std::string& childPath, const Json& components, SceneObject& instance,
                               const std::string& templatePath) {
    SceneObject* target = FindChildAtPath(instance, childPath);
    if (!target) {
        Fail("template \"" + templatePath + "\" has no child \"" + childPath + "\"");
    }
    if (!components.is_object()) {
        Fail("expected {\"<component type>\": {fields}}, got " + components.dump());
    }
    // Messages from LoadFields then name the child and not the instance: "Car" with "Door/Handle"
    // gives "Car/Door/Handle".
    const std::string overridden = JoinPath(object, childPath);
    for (auto entry = components.begin(); entry != components.end(); ++entry) {
        Component* component = FindComponent(*target, entry.key());
        if (!component) {
            // Extended only on the way to Fail, so it needs no restoring.
            field += "." + entry.key();
            Fail("template \"" + templatePath + "\" has no component \"" + entry.key() + "\" there");
        }
        // This joins the same queue as ordinary fields, so an override can also refer to objects
        // that do not exist yet.
        _pending.push_back({component, &*entry, overridden, entry.key()});
    }
}

// Returns whether the key was there. When it was not, `out` is left alone, which is why callers
// set their default beforehand.
template <class T>
bool SceneBuilder::ReadOptional(const Json& description, const char* key, T& out) {
    const auto value = description.find(key);
    if (value == description.end()) {
        return false;
    }
    const std::string saved = field;
    // The key is added to the place for the length of the read: "enabled" inside "components[0]"
    // is reported as "components[0].enabled".
    field = field.empty() ? key : field + "." + key;
    ReadFieldValue(*value, out, *this);
    field = saved;
    return true;
}

void SceneBuilder::LoadFields() {
    for (const PendingFields& pending : _pending) {
        // The walk that created the objects is over, so the place is taken from the queued entry
        // before its fields are read.
        object = pending.object;
        field = pending.componentLabel;
        _templates.Registry().LoadFields(*pending.component, *pending.fields, *this);
    }
    object.clear();
    field.clear();
}

void SceneBuilder::ActivateRoots() {
    // One batch: every creation step of the scene runs with the whole scene already active.
    World& world = TargetWorld();
    world.BeginBatch();
    for (const PendingRoot& root : _roots) {
        // A root that asked to be inactive is skipped: it was made inactive and stays so.
        if (root.active && root.object) {
            root.object->SetActive(true);
        }
    }
    world.EndBatch();
}

// "car" finds the object with that id, and "car/Door" goes on from it to the child at "Door". An
// unknown id, or nothing after the slash as in "car/", gives null.
SceneObject* SceneBuilder::FindObject(std::string_view id) {
    const std::size_t slash = id.find('/');
    // Without a slash the position is npos, and substr then takes the whole text as the id.
    const auto found = _ids.find(id.substr(0, slash));
    if (found == _ids.end()) {
        return nullptr;
    }
    if (slash == std::string_view::npos) {
        return found->second;
    }
    const std::string_view path = id.substr(slash + 1);
    return path.empty() ? nullptr : FindChildAtPath(*found->second, path);
}

SceneObject* SceneBuilder::LoadTemplate(std::string_view path) {
    try {
        return _templates.Load(path);
    } catch (const ContentError& error) {
        // The inner message is passed through Fail so that the error also tells which object here
        // asked for the template.
        Fail(error.what());
    }
}

std::shared_ptr<void> SceneBuilder::LoadAsset(std::string_view path, std::type_index type) {
    try {
        return _templates.Assets().Load(path, type);
    } catch (const ContentError& error) {
        // Wrapped as in LoadTemplate, so a broken asset is reported along with the field that
        // names it.
        Fail(error.what());
    }
}

} // namespace Kiln
