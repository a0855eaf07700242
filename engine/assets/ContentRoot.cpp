/*
 * Reads resource files in two stages of checks. The path is first judged as text alone, which
 * needs no file system and gives the same answer everywhere; only then is it joined to the root
 * directory. Reading goes on to look at the file itself: its existence, its kind, where its links
 * lead and its size, and then loads it whole. A missing file ends this early with an empty result,
 * while the other failures throw a ContentError that names the resource.
 */
#include "assets/ContentRoot.hpp"

#include "scene/FieldJson.hpp"

#include <fmt/format.h>

#include <cstdio>
#include <memory>
#include <system_error>

namespace Kiln {

namespace {

// The path as it can be shown in a message: control characters escaped.
std::string Printable(std::string_view text) {
    std::string shown;
    for (const char c : text) {
        // Plain char may be signed, and then a UTF-8 byte such as 0xC3 would be negative and count
        // as below 0x20. As an unsigned value it passes and is shown unchanged, while a newline
        // becomes \x0a.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            shown += fmt::format("\\x{:02x}", byte);
        } else {
            shown += c;
        }
    }
    return shown;
}

[[noreturn]] void Refuse(std::string_view path, std::string_view reason) {
    throw ContentError(fmt::format("resource path \"{}\" is refused: {}", Printable(path), reason));
}

void CheckCharacters(std::string_view path) {
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            Refuse(path, "it contains a control character");
        }
        if (c == '\\') {
            Refuse(path, "it contains a backslash; segments are separated by \"/\"");
        }
        if (c == ':') {
            Refuse(path, "it contains \":\" (drive letters and schemes are not resource paths)");
        }
    }
}

void CheckSegments(std::string_view path) {
    std::size_t start = 0;
    while (true) {
        const std::size_t end = path.find('/', start);
        // The last segment has no "/" after it, so it takes the whole rest of the path. For "a/"
        // the second round starts at the end of the text and yields an empty segment, which is how
        // a trailing slash is caught; "a//b" yields one in the middle.
        const std::string_view segment =
            path.substr(start, end == std::string_view::npos ? end : end - start);
        if (segment.empty()) {
            Refuse(path, "it has an empty segment (a leading, trailing or doubled \"/\")");
        }
        if (segment == "." || segment == "..") {
            Refuse(path, "\".\" and \"..\" segments are not allowed");
        }
        if (end == std::string_view::npos) {
            return;
        }
        start = end + 1;
    }
}

// True when `inner` is `outer` or lies below it; both are resolved, so no segment is "." or "..".
bool IsWithin(const std::filesystem::path& inner, const std::filesystem::path& outer) {
    // Compares whole segments, not characters: with the root /data/content, the file
    // /data/content2/x shares the text prefix but differs in its second name, so it is outside.
    auto part = inner.begin();
    for (const auto& segment : outer) {
        if (part == inner.end() || *part != segment) {
            return false;
        }
        ++part;
    }
    return true;
}

void CheckSize(const std::string& shown, std::uintmax_t bytes) {
    // A file of exactly MaxFileBytes is still accepted.
    if (bytes > ContentRoot::MaxFileBytes) {
        constexpr double Megabyte = 1024.0 * 1024.0;
        throw ContentError(fmt::format("{}: the file is {:.1f} MB; a content file may be at most {:g} MB",
                                       shown, static_cast<double>(bytes) / Megabyte,
                                       static_cast<double>(ContentRoot::MaxFileBytes) / Megabyte));
    }
}

} // namespace

ContentRoot::ContentRoot(std::filesystem::path directory) : _directory(std::move(directory)) {}

void ContentRoot::CheckResourcePath(std::string_view path) {
    if (path.empty()) {
        Refuse(path, "it is empty");
    }
    CheckCharacters(path);
    // The segment check would refuse a leading "/" too, as an empty segment; testing it first
    // gives the clearer message.
    if (path.front() == '/') {
        Refuse(path, "it is absolute; resource paths are relative to the content root");
    }
    CheckSegments(path);
}

std::filesystem::path ContentRoot::FileFor(std::string_view resourcePath, std::string_view extension) const {
    // Has to come before the join below: the path operator "/" discards its left side when the
    // right side is absolute, which would leave the root out altogether.
    CheckResourcePath(resourcePath);
    std::string relative(resourcePath);
    // Appended as text, because replacing the extension would cut a name that has a dot in it:
    // "Level.1" becomes "Level.1.json", not "Level.json".
    relative += extension;
    return _directory / std::filesystem::path(relative);
}

std::string ContentRoot::DisplayName(std::string_view resourcePath, std::string_view extension) {
    return std::string(resourcePath) + std::string(extension);
}

void ContentRoot::CheckInsideRoot(std::string_view resourcePath, const std::filesystem::path& file) const {
    // Both sides are resolved, since the root may itself be reached through a link and would then
    // never match the resolved file. canonical fails on a path that does not exist, so ReadText
    // calls this only after it has found the file.
    std::error_code rootError;
    const std::filesystem::path root = std::filesystem::canonical(_directory, rootError);
    std::error_code fileError;
    const std::filesystem::path target = std::filesystem::canonical(file, fileError);
    if (rootError || fileError) {
        Refuse(resourcePath, "its file cannot be resolved under the content root");
    }
    if (!IsWithin(target, root)) {
        Refuse(resourcePath, "a symbolic link on its way leads outside the content root");
    }
}

std::optional<std::string> ContentRoot::ReadText(std::string_view resourcePath,
                                                 std::string_view extension) const {
    const std::filesystem::path file = FileFor(resourcePath, extension);
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    // Tested before the error code, because a missing file may set that as well, and a missing
    // file is an ordinary answer here, not a failure.
    if (status.type() == std::filesystem::file_type::not_found) {
        return std::nullopt;
    }
    const std::string shown = DisplayName(resourcePath, extension);
    // Directories, devices and pipes are refused along with files whose status cannot be read.
    // Links are followed by status, so a link to a regular file passes here and is judged by the
    // next check.
    if (error || status.type() != std::filesystem::file_type::regular) {
        throw ContentError(shown + ": not a readable file");
    }
    CheckInsideRoot(resourcePath, file);
    const std::uintmax_t bytes = std::filesystem::file_size(file, error);
    if (error) {
        throw ContentError(shown + ": cannot be read");
    }
    CheckSize(shown, bytes);
    // The handle closes itself on every way out, the throws below included. Binary mode keeps the
    // byte count equal to the size measured below, with no line ending translation.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.string().c_str(), "rb"),
                                                             &std::fclose);
    if (!in) {
        throw ContentError(shown + ": cannot be opened");
    }
    // In one piece, with one read: a file stream reads in small blocks, and in the web build every read
    // is a call out of the module, which a scene file of many blocks, read at every level, feels.
    const long size = std::fseek(in.get(), 0, SEEK_END) == 0 ? std::ftell(in.get()) : -1;
    // ftell gives -1 on failure, so this must be settled before the size is cast to an unsigned
    // type. The second seek goes back to the start for the read.
    if (size < 0 || std::fseek(in.get(), 0, SEEK_SET) != 0) {
        throw ContentError(shown + ": cannot be read");
    }
    CheckSize(shown, static_cast<std::uintmax_t>(size)); // it may have grown since it was looked at
    std::string text(static_cast<std::size_t>(size), '\0');
    // A short read is an error and never returns partial text. An empty file reads 0 of 0 bytes
    // and gives an empty string, which differs from the empty optional of a missing file.
    if (std::fread(text.data(), 1, text.size(), in.get()) != text.size()) {
        throw ContentError(shown + ": cannot be read");
    }
    return text;
}

} // namespace Kiln
