// The pieces a generated level is made of, taken from a content folder so that generated levels look and
// play like its own: the root of its last level (its name and components, the Level with the spawn
// point), and from the levels, last first, one gate, one counted objective and one finish, whatever form
// they are written in (plain objects or template instances). Which child is what is read from the level
// as the game builds it (a Multiplier, a GameObjective without a gift, a FinishObjective); the parts are
// kept as written (key order too), so a generated file reads like a hand-made one. The breakable objects
// that the content's counted objectives place themselves are the ones generated objectives choose from.
// The scene "Game" is kept, so that generated levels can be added to its list.
#pragma once

#include "Varnholt/Definitions/MultiplierType.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Kiln {
class SceneObject;
}

namespace Varnholt::Tools {

struct LevelParts {
    using Json = nlohmann::ordered_json;
    static constexpr const char* SceneFile = "Scenes/Game.json";

    Json root;                                 // the last level's root object, without its children
    Json gate;                                 // a gate
    Json objective;                            // a counted objective
    std::optional<std::size_t> breakableChild; // the objective's child placing its breakable, if it has one
    Json finish;
    double furthestFinishZ = 0;          // the furthest any level places its finish
    std::vector<std::string> breakables; // breakable templates counted objectives place, sorted
    Json scene;                          // Scenes/Game.json
    std::vector<std::string> levels;     // what GameManager.levels lists, in order

    // `built`: the level templates GameManager.levels lists, as the validator loaded them, in order.
    // Throws std::runtime_error naming the file and what it lacks.
    static LevelParts Read(const std::filesystem::path& content,
                           const std::vector<const Kiln::SceneObject*>& built);

    // The parts placed in a level: named, at (x, z) on the part's own height, their ids given the place
    // (the k-th copy) so that ids stay unique in the file.
    Json Gate(const std::string& name, double x, int z, int place, Varnholt::Definitions::MultiplierType type,
              int value) const;
    Json Objective(const std::string& name, int z, int place, int cost, const std::string& breakable) const;
    Json Finish(int z) const;

    // The scene with these level templates added to the end of GameManager.levels, as file text.
    std::string SceneWith(const std::vector<std::string>& added) const;
};

} // namespace Varnholt::Tools
