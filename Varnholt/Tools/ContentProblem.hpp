// One problem the validator found, with where it is: the content file, the object (its path of names in
// that file) and the field ("Component.field"). Text() reads like the content loader's own errors:
//   Templates/Level 2.json: object "Level 2/Gate A", field "BoxCollider.size": trigger is 0.10 deep...
// A warning is not counted against the content. A problem the loader itself raised already carries all of
// that in its message and has no parts.
#pragma once

#include <string>

namespace Varnholt::Tools {

struct ContentProblem {
    std::string file;
    std::string object;
    std::string field;
    std::string message;
    bool warning = false; // worth a look, but the game plays on: Text() starts with "warning: "

    std::string Text() const;
};

} // namespace Varnholt::Tools
