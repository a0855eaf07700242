// The content validator (--validate): checks every content requirement the game does not test while
// it plays, and the geometry it cannot check, and reports each problem with its file, object and field.
//
// Everything is loaded as the game would load it (the configuration, the scene "Game" and every template
// they name), but the scene is built without being activated: no component code runs, so a broken file
// is reported rather than half-played. Content the loader refuses (bad JSON, unknown fields, enumeration
// names outside their cases, references that do not resolve) comes back as the loader's own error.
// Then:
//   the configuration: the four camera states, framing states with a maxZoomDistance above 0, no
//     negative camera speed, the tooth and burst templates with their components, a forward speed
//     above 0, a starting tooth count the stack can hold (0 to 610);
//   the scene: see SceneChecks;
//   every level template: see LevelChecks and LevelGeometry.
#pragma once

#include "Varnholt/Play/GameEngine.hpp"
#include "Varnholt/Tools/ContentOrigins.hpp"
#include "Varnholt/Tools/ContentProblem.hpp"
#include "Varnholt/Tools/ProblemReport.hpp"
#include "Varnholt/Tools/ValidationRules.hpp"

#include <filesystem>
#include <optional>
#include <ostream>
#include <vector>

namespace Varnholt::Data {
class GameData;
}

namespace Varnholt::Tools {

class Validator {
public:
    explicit Validator(const std::filesystem::path& content);

    // Every problem found; empty when the content is sound.
    std::vector<ContentProblem> Run();
    int LevelCount() const { return _levelCount; }
    // Runs and writes every problem found, one a line, and a summary line; true when the content in
    // `content` (this validator's folder) is sound.
    bool Report(const std::filesystem::path& content, std::ostream& out);
    // After Run: the level templates the game manager lists, in order, and the rules they were checked by.
    const std::vector<const Kiln::SceneObject*>& Levels() const { return _levels; }
    const ValidationRules& Rules() const { return _rules; }
    // After Run: the content file an object came from ("Templates/Level 1.json").
    std::string FileOf(const Kiln::SceneObject& object) const { return _origins.FileOf(object); }

private:
    Varnholt::Data::GameData* LoadConfiguration();
    bool LoadScene();
    void CheckConfiguration(const Varnholt::Data::GameData& data);
    void CheckCameraStates(const Varnholt::Data::GameData& data);
    std::string StateFile(const std::string& name) const;
    void CheckUnlistedLevels();

    std::filesystem::path _content;
    Play::GameEngine _game;
    ContentOrigins _origins;
    ProblemReport _report{_origins};
    std::vector<Kiln::SceneObject*> _roots;
    std::optional<Kiln::Json> _configuration;
    int _levelCount = 0;
    std::vector<const Kiln::SceneObject*> _levels;
    ValidationRules _rules;
};

} // namespace Varnholt::Tools
