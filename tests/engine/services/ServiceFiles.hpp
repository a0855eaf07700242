// Test helper: a fresh folder per test (named apart from runs of other builds) for analytics files, removed
// afterwards, and the file's lines.
#pragma once

#include "core/Random.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace KilnTests {

class ServiceFiles : public testing::Test {
protected:
    ServiceFiles() {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        // The random number keeps two processes running the same test at once out of each other's
        // folder, which matters because both ends of the fixture delete it.
        folder = std::filesystem::path(testing::TempDir()) /
                 (std::string("kiln_services_") + test->test_suite_name() + "_" + test->name() + "_" +
                  std::to_string(Kiln::Random().NextU64()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~ServiceFiles() override { std::filesystem::remove_all(folder); }

    static std::string ReadAll(const std::filesystem::path& file) {
        // A file that cannot be opened gives an empty string, so callers cannot tell it from an
        // empty file.
        std::ifstream stream(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }

    static std::vector<std::string> Lines(const std::filesystem::path& file) {
        std::ifstream stream(file);
        std::vector<std::string> lines;
        // The newline that ends the last line adds no empty entry, so the count equals the number
        // of events written.
        for (std::string line; std::getline(stream, line);) {
            lines.push_back(line);
        }
        return lines;
    }

    std::filesystem::path folder;
};

} // namespace KilnTests
