// The content folder: maps resource paths to files under one root and refuses any path that could reach
// outside it.
//
// A resource path is relative and uses "/" between segments ("Camera States/Normal"); its file is the
// path plus the kind's extension (".json" for data). The check is lexical and strict, so that the same
// path means the same file on every platform: no "." or ".." segments, no empty segments (leading,
// trailing or doubled "/"), no backslashes, no ":" (drive letters, schemes, alternate streams), no control
// characters (NUL included). A refused path is a ContentError; a path that is fine but names no file is
// simply none.
//
// Reading checks the file itself as well, because symbolic links make a lexically clean path reach
// anywhere: the file, with every link on its way resolved, must still lie under the root (itself
// resolved), and it must be no larger than MaxFileBytes. Both are refused before a byte is read, so a
// link to a secret or a file of hundreds of megabytes never reaches a parser. Links that stay inside the
// root are fine.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Kiln {

class ContentRoot {
public:
    static constexpr std::string_view DataExtension = ".json";
    // Far above any content file (the whole shipped content is well under a megabyte).
    static constexpr std::uintmax_t MaxFileBytes = 16u * 1024 * 1024;

    explicit ContentRoot(std::filesystem::path directory);

    const std::filesystem::path& Directory() const { return _directory; }

    // Throws ContentError naming the path and the reason when it is refused.
    static void CheckResourcePath(std::string_view resourcePath);
    // The file of a resource: <root>/<path><extension>. Throws ContentError for a refused path.
    std::filesystem::path FileFor(std::string_view resourcePath, std::string_view extension) const;
    // The name used in messages: the path relative to the root, with its extension.
    static std::string DisplayName(std::string_view resourcePath, std::string_view extension);
    // The file's text, or none when there is no such file. Throws ContentError for a refused path, for a
    // file that resolves outside the root, for one larger than MaxFileBytes and for one that exists but
    // cannot be read.
    std::optional<std::string> ReadText(std::string_view resourcePath, std::string_view extension) const;

private:
    void CheckInsideRoot(std::string_view resourcePath, const std::filesystem::path& file) const;

    std::filesystem::path _directory;
};

} // namespace Kiln
