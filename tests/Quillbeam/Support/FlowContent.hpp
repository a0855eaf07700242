// A throwaway content folder for the game-flow tests: files written under a fresh temporary directory,
// an asset cache over it that a world may take as its configuration source, and everything removed
// afterwards (the cache drops itself from whatever world took it).
#pragma once

#include "assets/AssetCache.hpp"
#include "assets/ConfigAssets.hpp"
#include "assets/ContentRoot.hpp"
#include "scene/World.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace FlowTesting {

class FlowContent {
public:
    FlowContent()
        : _directory(std::filesystem::temp_directory_path() /
                     ("varnholt-flow-" + std::to_string(::getpid()) + "-" + std::to_string(NextId()))) {
        std::filesystem::create_directories(_directory);
        _root = std::make_unique<Kiln::ContentRoot>(_directory);
        _assets = std::make_unique<Kiln::AssetCache>(*_root);
    }
    ~FlowContent() {
        std::error_code ignored;
        std::filesystem::remove_all(_directory, ignored);
    }
    FlowContent(const FlowContent&) = delete;
    FlowContent& operator=(const FlowContent&) = delete;

    // Writes <resource path>.json holding {"version": 1, "fields": <fields>}.
    void WriteAsset(const std::string& resourcePath, const std::string& fields) {
        const std::filesystem::path file = _directory / (resourcePath + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "{\"version\": 1, \"fields\": " << fields << "}";
    }
    // Writes any file under the folder (scenes, templates).
    void WriteFile(const std::string& relativePath, const std::string& text) {
        const std::filesystem::path file = _directory / relativePath;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Installs this folder as where the world's configuration assets come from.
    void Install(Kiln::World& world) { world.System<Kiln::ConfigAssets>()->Use(_assets.get()); }
    Kiln::AssetCache& Assets() { return *_assets; }
    const std::filesystem::path& Directory() const { return _directory; }

private:
    static int NextId() {
        static std::atomic<int> id{0};
        return id++;
    }

    std::filesystem::path _directory;
    std::unique_ptr<Kiln::ContentRoot> _root;
    std::unique_ptr<Kiln::AssetCache> _assets;
};

} // namespace FlowTesting
