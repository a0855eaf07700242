/*
 * Collects reusable JSON fragments from a content folder's levels and makes edited copies of them.
 * Read walks each level's JSON and its built object tree in step: the built object tells what a
 * child is, and the JSON at the same index is what gets kept. Gate and Objective copy a fragment,
 * give its ids a new ending, place it and set its values through FieldsOf, while SceneWith appends
 * to a copy of the scene. The placing methods leave the kept parts unchanged, so they can be
 * called in any order.
 */
#include "Varnholt/Tools/LevelParts.hpp"

#include "Varnholt/Gameplay/FinishObjective.hpp"
#include "Varnholt/Gameplay/FracturedObject.hpp"
#include "Varnholt/Gameplay/GameObjective.hpp"
#include "Varnholt/Gameplay/Giftbox.hpp"
#include "Varnholt/Gameplay/Multiplier.hpp"
#include "core/JsonText.hpp"
#include "scene/Fields.hpp"
#include "scene/Transform.hpp"
#include "scene/World.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

namespace Varnholt::Tools {

namespace {

using Json = LevelParts::Json;

Json ReadJson(const std::filesystem::path& content, const std::string& file) {
    std::ifstream in(content / file, std::ios::binary);
    if (!in) {
        throw std::runtime_error(fmt::format("{}: cannot be read from {}", file, content.string()));
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return Kiln::JsonText::Parse<Json>(text.str());
    } catch (const Kiln::JsonText::Error& error) {
        throw std::runtime_error(fmt::format("{}: {}", file, error.what()));
    }
}

// The GameManager's list of levels, wherever the scene puts the manager.
Json* LevelList(Json& objects) {
    // Depth first, an object's components before its children, and the first match wins. The
    // pointer leads into the tree passed in, so it holds only while that tree is alive and its
    // containers are not reshaped.
    for (Json& object : objects) {
        if (!object.is_object()) {
            continue;
        }
        if (object.contains("components") && object["components"].is_array()) {
            for (Json& component : object["components"]) {
                if (component.is_object() && component.value("type", "") == "GameManager" &&
                    component.contains("fields") && component["fields"].contains("levels") &&
                    component["fields"]["levels"].is_array()) {
                    return &component["fields"]["levels"];
                }
            }
        }
        if (object.contains("children") && object["children"].is_array()) {
            if (Json* found = LevelList(object["children"])) {
                return found;
            }
        }
    }
    return nullptr;
}

// The fields of a component in a part: an instance's override of its root, else the plain object's own.
Json& FieldsOf(Json& part, const std::string& type) {
    if (part.contains("template")) {
        // operator[] adds missing keys, so an instance that had no overrides gains them here;
        // callers therefore pass a copy, not the kept part.
        return part["overrides"][""][type];
    }
    for (Json& component : part["components"]) {
        if (component.value("type", "") == type) {
            return component["fields"];
        }
    }
    throw std::logic_error(fmt::format("the part has no {}", type));
}

// The object descriptions' ids in a part (its own and its children's, not those inside templates).
void CollectIds(const Json& object, std::vector<std::string>& ids) {
    if (object.contains("id") && object["id"].is_string()) {
        ids.push_back(object["id"].get<std::string>());
    }
    for (const Json& child : object.value("children", Json::array())) {
        CollectIds(child, ids);
    }
}

// The description flag is true for the part itself and for entries of "children", where "id" names
// an object; an "id" inside a component's fields stays as it is. Arrays hand the flag on to their
// items.
void RenameIds(Json& value, const std::map<std::string, std::string>& renamed, bool description) {
    if (value.is_object()) {
        if (value.size() == 1 && value.contains("ref") && value["ref"].is_string()) {
            const std::string ref = value["ref"].get<std::string>();
            const auto slash = ref.find('/');
            // Only the piece before the first slash is an id: with badge1 renamed to badge3,
            // "badge1/Icon" becomes "badge3/Icon". A ref to an id outside the part is not in the
            // map and is left alone.
            const auto found = renamed.find(ref.substr(0, slash));
            if (found != renamed.end()) {
                value["ref"] = found->second + (slash == std::string::npos ? "" : ref.substr(slash));
            }
            return;
        }
        if (description && value.contains("id") && value["id"].is_string()) {
            value["id"] = renamed.at(value["id"].get<std::string>());
        }
        for (auto& [key, item] : value.items()) {
            RenameIds(item, renamed, key == "children");
        }
    } else if (value.is_array()) {
        for (Json& item : value) {
            RenameIds(item, renamed, description);
        }
    }
}

// A part's ids end in the place ("badge1" becomes "badge3" for the third copy; "gate" becomes "gate3").
Json Copy(const Json& part, int place) {
    Json copy = part;
    std::vector<std::string> ids;
    CollectIds(copy, ids);
    std::map<std::string, std::string> renamed;
    std::set<std::string> used;
    for (const std::string& id : ids) {
        // In "badge1" the last non-digit is at index 4, so the stem is "badge". An id of digits
        // alone gives npos, which wraps to 0 when 1 is added and leaves an empty stem: "12"
        // becomes "3" at place 3.
        const std::string stem = id.substr(0, id.find_last_not_of("0123456789") + 1);
        renamed[id] = stem + std::to_string(place);
        used.insert(renamed[id]);
    }
    if (used.size() != ids.size()) { // two ids share a stem: keep them whole
        for (const std::string& id : ids) {
            // At place 3, "lamp1" and "lamp2" would both become "lamp3", so every id of the part
            // takes the long form: "lamp1-3" and "lamp2-3".
            renamed[id] = fmt::format("{}-{}", id, place);
        }
    }
    RenameIds(copy, renamed, true);
    return copy;
}

// Only the height survives from the part's own position: [-2, 0.5, 40] placed at x 2, z 90 becomes
// [2, 0.5, 90]. Without a three-element position the height is 0. x is Json so that a value from
// XOf is written as it was read.
Json Placed(Json part, const std::string& name, Json x, int z) {
    part["name"] = name;
    const Json position = part.value("position", Json::array({0, 0, 0}));
    const Json y = position.is_array() && position.size() == 3 ? position[1] : Json(0);
    part["position"] = Json::array({std::move(x), y, z});
    return part;
}

Json XOf(const Json& part) {
    const Json position = part.value("position", Json::array({0, 0, 0}));
    return position.is_array() && position.size() == 3 ? position[0] : Json(0);
}

bool IsCountedObjective(const Kiln::SceneObject& object) {
    return object.GetComponent<Varnholt::Gameplay::GameObjective>() &&
           !object.GetComponentInChildren<Varnholt::Gameplay::Giftbox>(true);
}

// The child of a plain counted objective that places its breakable.
std::optional<std::size_t> BreakableChild(const Json& objective, const Kiln::SceneObject& object) {
    const Json children = objective.value("children", Json::array());
    const Kiln::Transform& transform = object.Transform();
    for (std::size_t i = 0; i < children.size() && i < transform.Children().size(); ++i) {
        if (children[i].contains("template") && children[i]["template"].is_string() &&
            transform.Children()[i]->Object().GetComponent<Varnholt::Gameplay::FracturedObject>()) {
            return i;
        }
    }
    return std::nullopt;
}

// The parts of one level (those not found yet), and its objectives' breakables.
void TakeParts(LevelParts& parts, const Json& level, const Kiln::SceneObject& built,
               const std::string& file) {
    const Json children = level.value("children", Json::array());
    const auto& objects = built.Transform().Children();
    // The loop pairs both lists by index, so differing counts could attach a part's JSON to the
    // wrong object.
    if (children.size() != objects.size()) {
        throw std::runtime_error(fmt::format("{}: its children and the level built from it differ", file));
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Kiln::SceneObject& object = objects[i]->Object();
        if (object.GetComponent<Varnholt::Gameplay::Multiplier>()) {
            // Read visits the last level first, so keeping the first gate found prefers the latest
            // level.
            if (parts.gate.is_null()) {
                parts.gate = children[i];
            }
        } else if (object.GetComponent<Varnholt::Gameplay::FinishObjective>()) {
            if (parts.finish.is_null()) {
                parts.finish = children[i];
            }
            // Runs for each finish, not just the kept one; it starts from 0, so it never falls
            // below 0.
            parts.furthestFinishZ =
                std::max(parts.furthestFinishZ, static_cast<double>(object.Transform().LocalPosition().z));
        } else if (IsCountedObjective(object)) {
            const std::optional<std::size_t> breakable = BreakableChild(children[i], object);
            if (parts.objective.is_null()) {
                parts.objective = children[i];
                // The index belongs to this objective's children, so the two are taken together
                // and later objectives do not change it.
                parts.breakableChild = breakable;
            }
            if (breakable) {
                parts.breakables.push_back(
                    children[i]["children"][*breakable]["template"].get<std::string>());
            }
        }
    }
}

} // namespace

LevelParts LevelParts::Read(const std::filesystem::path& content,
                            const std::vector<const Kiln::SceneObject*>& built) {
    LevelParts parts;
    parts.scene = ReadJson(content, SceneFile);
    Json* list = parts.scene.contains("objects") ? LevelList(parts.scene["objects"]) : nullptr;
    // built[i] is used beside levels[i] below, so the two lists must have the same length.
    if (!list || list->empty() || list->size() != built.size()) {
        throw std::runtime_error(fmt::format("{}: GameManager.levels lists no level to build on", SceneFile));
    }
    for (const Json& entry : *list) {
        if (!entry.is_object() || !entry.contains("template") || !entry["template"].is_string()) {
            throw std::runtime_error(
                fmt::format("{}: GameManager.levels holds an entry that names no template", SceneFile));
        }
        parts.levels.push_back(entry["template"].get<std::string>());
    }
    // Counts down with an unsigned index: for three levels i is 2, 1, 0, and the test ends the
    // loop before a wrapped value is used.
    for (std::size_t i = parts.levels.size(); i-- > 0;) {
        const std::string file = parts.levels[i] + ".json";
        const Json level = ReadJson(content, file).value("object", Json::object());
        if (parts.root.is_null()) {
            parts.root = level;
            parts.root.erase("children");
        }
        TakeParts(parts, level, *built[i], file);
    }
    for (const auto& [part, what] :
         {std::pair{&parts.gate, "gate (a Multiplier)"},
          std::pair{&parts.objective, "counted objective (a GameObjective, no gift)"},
          std::pair{&parts.finish, "finish (a FinishObjective)"}}) {
        if (part->is_null()) {
            throw std::runtime_error(
                fmt::format("the levels GameManager.levels lists in {} have no {} to copy", SceneFile, what));
        }
    }
    // std::unique drops only neighbouring equals, hence the sort before it.
    std::sort(parts.breakables.begin(), parts.breakables.end());
    parts.breakables.erase(std::unique(parts.breakables.begin(), parts.breakables.end()),
                           parts.breakables.end());
    return parts;
}

Json LevelParts::Gate(const std::string& name, double x, int z, int place,
                      Varnholt::Definitions::MultiplierType type, int value) const {
    Json placed = Placed(Copy(gate, place), name, x, z);
    // The reference points into placed. ordered_json keeps members in a vector, so adding a key to
    // an enclosing object before these writes could leave it dangling.
    Json& fields = FieldsOf(placed, "Multiplier");
    fields["type"] = std::string(Kiln::EnumName(type));
    fields["value"] = value;
    return placed;
}

Json LevelParts::Objective(const std::string& name, int z, int place, int cost,
                           const std::string& breakable) const {
    Json placed = Placed(Copy(objective, place), name, XOf(objective), z);
    FieldsOf(placed, "GameObjective")["value"] = cost;
    // Without a breakable child, or with no name given, the copy keeps what the objective had.
    if (breakableChild && !breakable.empty()) {
        placed["children"][*breakableChild]["template"] = breakable;
    }
    return placed;
}

Json LevelParts::Finish(int z) const {
    // Copy is not applied here, so the finish keeps any ids as written; a second one in the same
    // level would repeat them.
    return Placed(finish, finish.value("name", "Finish"), XOf(finish), z);
}

std::string LevelParts::SceneWith(const std::vector<std::string>& added) const {
    Json result = scene;
    // Read throws when the list is missing, so for parts it returned this pointer is not null.
    // Working on a copy keeps the additions of one call out of the next.
    Json& list = *LevelList(result["objects"]);
    for (const std::string& level : added) {
        list.push_back(Json{{"template", level}});
    }
    return result.dump(2) + "\n";
}

} // namespace Varnholt::Tools
