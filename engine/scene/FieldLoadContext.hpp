// What field loading needs from whoever is loading: references by id, templates and assets by path,
// and where it is (for messages). Kept apart from the JSON reading so that loaders can be declared
// without the JSON library.
#pragma once

#include "scene/ContentError.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace Kiln {

class SceneObject;

class FieldLoadContext {
public:
    virtual ~FieldLoadContext() = default;
    virtual SceneObject* FindObject(std::string_view id) = 0;     // null when unknown
    virtual SceneObject* LoadTemplate(std::string_view path) = 0; // null when missing
    virtual std::shared_ptr<void> LoadAsset(std::string_view path, std::type_index type) = 0;

    // Throws a ContentError whose message leads with the file, object and field.
    [[noreturn]] void Fail(const std::string& message) const;
    std::string file;
    std::string object;
    std::string field; // the field path being read, e.g. "cameraStates.Normal"
};

} // namespace Kiln
