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
#include <string>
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

} // namespace PiecesTesting
