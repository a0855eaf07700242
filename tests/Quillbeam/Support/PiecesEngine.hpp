// A running engine over a throwaway content folder, for the tests of the framework's scripting, effect
// and drawing pieces: files are written under a fresh temporary directory, the engine is made over it
// with the framework pieces registered, and the folder is removed afterwards.
#pragma once

#include "Quillbeam/Registration/RegisterFrameworkPieces.hpp"
#include "runtime/Engine.hpp"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unistd.h>

namespace PiecesTesting {

class PiecesEngine {
public:
    PiecesEngine()
        : _directory(std::filesystem::temp_directory_path() /
                     ("quillbeam-pieces-" + std::to_string(::getpid()) + "-" + std::to_string(NextId()))) {
        std::filesystem::create_directories(_directory);
        Kiln::EngineSetup setup;
        setup.seed = 5;
        setup.contentRoot = _directory;
        _engine = std::make_unique<Kiln::Engine>(std::move(setup));
        Quillbeam::RegisterFrameworkPieces(_engine->Registry(), _engine->Assets());
    }
    ~PiecesEngine() {
        _engine.reset();
        std::error_code ignored;
        std::filesystem::remove_all(_directory, ignored);
    }
    PiecesEngine(const PiecesEngine&) = delete;
    PiecesEngine& operator=(const PiecesEngine&) = delete;

    // Writes a file under the content folder, e.g. Write("Scenes/Door.json", "{...}").
    void Write(const std::string& relativePath, const std::string& text) {
        const std::filesystem::path file = _directory / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    Kiln::Engine& Engine() { return *_engine; }
    Kiln::World& World() { return _engine->World(); }

private:
    static int NextId() {
        static std::atomic<int> id{0};
        return id++;
    }

    std::filesystem::path _directory;
    std::unique_ptr<Kiln::Engine> _engine;
};

// Sets a declared field by name, as content does (for settings kept private, such as editor references).
template <class T, class V>
void SetField(T& component, std::string_view name, const V& value) {
    bool found = false;
    Kiln::ForEachField(component, [&](std::string_view field, auto& member) {
        if constexpr (std::is_assignable_v<decltype(member)&, const V&>) {
            if (field == name) {
                member = value;
                found = true;
            }
        }
    });
    if (!found) {
        throw std::logic_error("no field " + std::string(name) + " of a matching type");
    }
}

} // namespace PiecesTesting
