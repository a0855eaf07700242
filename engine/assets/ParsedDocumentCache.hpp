// Parsed content documents kept by resource path, so that a file read again with the same text (a scene
// reloaded at every level) is not parsed again. Parsing a scene is most of the cost of reloading it, and
// more so in the web build, whose number parsing is slow.
//
// A document is reused only when the text just read is exactly the text it was parsed from, so a file
// rewritten between two loads is parsed anew, whatever its size or time stamp. Only documents that parsed
// and passed ContentFormat's checks are kept: a bad file throws as before, every time. The cache is
// bounded: it keeps the most recently used MaxEntries documents, and never keeps a text longer than
// MaxTextBytes (such a file is parsed at every load). Documents are shared and immutable, so a document
// evicted while a build still uses it stays alive until that build ends.
#pragma once

#include "scene/Json.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Kiln {

class ParsedDocumentCache {
public:
    static constexpr std::size_t MaxEntries = 4;
    static constexpr std::size_t MaxTextBytes = std::size_t{1} << 20;

    // The document of `text`, read from the resource `path` (`file` names it in messages): the kept one
    // when the text is unchanged, otherwise parsed with ContentFormat::Parse (which throws ContentError).
    std::shared_ptr<const Json> Parse(std::string_view path, std::string text, const std::string& file);

    std::size_t Size() const { return _entries.size(); }
    void Clear() { _entries.clear(); }

private:
    struct Entry {
        std::string path;
        std::string text;
        std::shared_ptr<const Json> document;
    };

    std::vector<Entry> _entries; // the most recently used first
};

} // namespace Kiln
