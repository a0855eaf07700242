/*
 * Collects the validator's findings as ContentProblem entries in one list, in the order they
 * arrive. The warning variants go through the matching error variant and then mark the new entry.
 */
#include "Varnholt/Tools/ProblemReport.hpp"

namespace Varnholt::Tools {

void ProblemReport::Add(const Kiln::SceneObject& object, std::string field, std::string message) {
    _problems.push_back(
        {_origins.FileOf(object), ContentOrigins::PathOf(object), std::move(field), std::move(message)});
}

void ProblemReport::AddWarning(const Kiln::SceneObject& object, std::string field, std::string message) {
    Add(object, std::move(field), std::move(message));
    // back() is the entry Add has just pushed, so nothing may be appended between the two steps.
    _problems.back().warning = true;
}

void ProblemReport::AddWarningInFile(std::string file, std::string field, std::string message) {
    AddInFile(std::move(file), std::move(field), std::move(message));
    _problems.back().warning = true;
}

void ProblemReport::AddInFile(std::string file, std::string field, std::string message) {
    _problems.push_back({std::move(file), {}, std::move(field), std::move(message)});
}

void ProblemReport::AddLoadError(std::string message) {
    _problems.push_back({{}, {}, {}, std::move(message)});
}

} // namespace Varnholt::Tools
