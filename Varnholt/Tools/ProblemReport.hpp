// The validator's list of problems, each placed at its file, object and field (see ContentOrigins).
#pragma once

#include "Varnholt/Tools/ContentOrigins.hpp"
#include "Varnholt/Tools/ContentProblem.hpp"

#include "scene/World.hpp"

#include <string>
#include <vector>

namespace Varnholt::Tools {

class ProblemReport {
public:
    explicit ProblemReport(const ContentOrigins& origins) : _origins(origins) {}

    void Add(const Kiln::SceneObject& object, std::string field, std::string message);
    void AddInFile(std::string file, std::string field, std::string message);
    void AddWarning(const Kiln::SceneObject& object, std::string field, std::string message);
    void AddWarningInFile(std::string file, std::string field, std::string message);
    // A content error from the loader, whose message already says where.
    void AddLoadError(std::string message);

    const std::vector<ContentProblem>& Problems() const { return _problems; }

private:
    const ContentOrigins& _origins;
    std::vector<ContentProblem> _problems;
};

} // namespace Varnholt::Tools
