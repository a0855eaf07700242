/*
 * Maps loaded template roots back to their content files. Follow gathers template paths from a
 * JSON document, loads each one and repeats this on the template's own JSON, filling
 * _templateFiles. FileOf then climbs from an object to its root and looks that up, so Follow has
 * to run before templates can be told from scene objects.
 */
#include "Varnholt/Tools/ContentOrigins.hpp"

#include "assets/ContentFormat.hpp"
#include "assets/ContentRoot.hpp"

#include <vector>

namespace Varnholt::Tools {

void ContentOrigins::CollectTemplatePaths(const Kiln::Json& value, std::set<std::string>& paths) {
    if (value.is_object()) {
        const auto found = value.find("template");
        if (found != value.end() && found->is_string()) {
            paths.insert(found->get<std::string>());
        }
        // The search continues inside an object that already named a template, as its other fields
        // may name more.
        for (const auto& item : value) {
            CollectTemplatePaths(item, paths);
        }
    } else if (value.is_array()) {
        for (const auto& item : value) {
            CollectTemplatePaths(item, paths);
        }
    }
}

void ContentOrigins::Follow(const Kiln::Json& document, Kiln::TemplateLibrary& templates,
                            const Kiln::ContentRoot& root) {
    std::set<std::string> paths;
    CollectTemplatePaths(document, paths);
    for (const std::string& path : paths) {
        // Marked before loading, so templates that refer to each other (A to B, B to A) end the
        // recursion, and a path that failed is not tried again.
        if (!_followed.insert(path).second) {
            continue;
        }
        Kiln::SceneObject* loaded = templates.Load(path);
        const auto text = root.ReadText(path, Kiln::ContentRoot::DataExtension);
        if (!loaded || !text) {
            continue; // a missing template is reported by whoever refers to it
        }
        // The key is the root's address, so an entry means something only while that loaded object
        // exists.
        _templateFiles[loaded] = path;
        const std::string file = Kiln::ContentRoot::DisplayName(path, Kiln::ContentRoot::DataExtension);
        Follow(Kiln::ContentFormat::Parse(*text, file), templates, root);
    }
}

const Kiln::SceneObject& ContentOrigins::RootOf(const Kiln::SceneObject& object) {
    const Kiln::SceneObject* at = &object;
    while (at->Parent()) {
        at = at->Parent();
    }
    return *at;
}

std::string ContentOrigins::TemplatePathOf(const Kiln::SceneObject& root) const {
    const auto found = _templateFiles.find(&root);
    return found == _templateFiles.end() ? std::string() : found->second;
}

std::string ContentOrigins::FileOf(const Kiln::SceneObject& object) const {
    const std::string path = TemplatePathOf(RootOf(object));
    // Any root that Follow did not record is attributed to the scene file.
    if (path.empty()) {
        return _sceneFile;
    }
    return Kiln::ContentRoot::DisplayName(path, Kiln::ContentRoot::DataExtension);
}

std::string ContentOrigins::PathOf(const Kiln::SceneObject& object) {
    std::vector<const Kiln::SceneObject*> chain;
    for (const Kiln::SceneObject* at = &object; at; at = at->Parent()) {
        chain.push_back(at);
    }
    std::string path;
    // The chain was collected from the object upwards, so it is read backwards to put the root's
    // name first.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        path += (path.empty() ? "" : "/") + (*it)->Name();
    }
    return path;
}

} // namespace Varnholt::Tools
