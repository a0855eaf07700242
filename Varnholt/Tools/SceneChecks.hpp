// The validator's checks of the scene "Game": one game manager, whose object carries what it requires,
// with its lists filled and its references set; the player with everything the runner needs; the
// result panels with buttons to press; one pause panel with its panel, its two toggle labels and a
// button for each of its actions; one camera rig with its camera; one object pooler with the three
// pools the game spawns from. It also hands on what the level checks need: the level templates
// and the corridor.
#pragma once

#include "Varnholt/Tools/ProblemReport.hpp"

#include "scene/World.hpp"

#include <vector>

namespace Varnholt::Manager {
class GameManager;
}

namespace Varnholt::Tools {

class SceneChecks {
public:
    SceneChecks(const std::vector<Kiln::SceneObject*>& roots, ProblemReport& report)
        : _roots(roots), _report(report) {}

    void Run();

    // The distinct level templates the game manager lists, in order.
    const std::vector<const Kiln::SceneObject*>& Levels() const { return _levels; }
    float Corridor() const { return _corridor; }
    // Half the player's collider box and its rigid body's drag: how the runner meets gates and moves.
    Kiln::Vec3 RunnerHalfSize() const { return _runnerHalfSize; }
    float RunnerDrag() const { return _runnerDrag; }

private:
    template <class T>
    std::vector<T*> All() const;
    template <class T>
    T* One(const char* what);

    void CheckGameManager(const Varnholt::Manager::GameManager& game);
    void CheckLists(const Varnholt::Manager::GameManager& game);
    void CheckPlayer(const Varnholt::Manager::GameManager& game);
    void CheckResultPanels();
    void CheckPausePanel();
    void CheckCameraRig();
    void CheckPools();

    const std::vector<Kiln::SceneObject*>& _roots;
    ProblemReport& _report;
    std::vector<const Kiln::SceneObject*> _levels;
    float _corridor = 0;
    Kiln::Vec3 _runnerHalfSize{0.5f, 0.5f, 0.5f};
    float _runnerDrag = 0;
};

} // namespace Varnholt::Tools
