// A running engine over a throwaway content folder, for the tests of the framework's scripting, effect
// and drawing pieces: files are written under a fresh temporary directory, the engine is made over it
// with the framework pieces registered, and the folder is removed afterwards.
#pragma once

#include "Quillbeam/Registration/RegisterFrameworkPieces.hpp"
#include "Quillbeam/Support/FlowContent.hpp"
#include "runtime/Engine.hpp"
#include "support/DeclaredField.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace PiecesTesting {

class PiecesEngine {
public:
    PiecesEngine() {
        Kiln::EngineSetup setup;
        setup.seed = 5;
        setup.contentRoot = _content.Directory();
        _engine = std::make_unique<Kiln::Engine>(std::move(setup));
        Quillbeam::RegisterFrameworkPieces(_engine->Registry(), _engine->Assets());
    }
    ~PiecesEngine() { _engine.reset(); } // before the folder goes
    PiecesEngine(const PiecesEngine&) = delete;
    PiecesEngine& operator=(const PiecesEngine&) = delete;

    // Writes a file under the content folder, e.g. Write("Scenes/Door.json", "{...}").
    void Write(const std::string& relativePath, const std::string& text) {
        _content.WriteFile(relativePath, text);
    }

    Kiln::Engine& Engine() { return *_engine; }
    Kiln::World& World() { return _engine->World(); }

private:
    FlowTesting::FlowContent _content;
    std::unique_ptr<Kiln::Engine> _engine;
};

// Sets a declared field by name, as content does (for settings kept private, such as editor references).
template <class T, class V>
void SetField(T& component, std::string_view name, const V& value) {
    TestSupport::SetDeclaredField(component, name, value);
}

} // namespace PiecesTesting
