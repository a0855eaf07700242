/*
 * Answers a parse request from a small list kept in order of last use. A hit needs the same path
 * and the same text; otherwise the path's old entry goes before the text is parsed, so each path
 * has at most one entry and a failed parse leaves none.
 */
#include "assets/ParsedDocumentCache.hpp"

#include "assets/ContentFormat.hpp"

#include <algorithm>

namespace Kiln {

std::shared_ptr<const Json> ParsedDocumentCache::Parse(std::string_view path, std::string text,
                                                       const std::string& file) {
    const auto kept = std::find_if(_entries.begin(), _entries.end(),
                                   [&](const Entry& entry) { return entry.path == path; });
    if (kept != _entries.end() && kept->text == text) {
        // Brings the hit to the front: A, B, C becomes C, A, B.
        std::rotate(_entries.begin(), kept, kept + 1);
        return _entries.front().document;
    }
    if (kept != _entries.end()) {
        _entries.erase(kept); // the file changed: its old document is of no more use
    }
    auto document = std::make_shared<const Json>(ContentFormat::Parse(text, file));
    if (text.size() > MaxTextBytes) {
        return document;
    }
    if (_entries.size() >= MaxEntries) {
        _entries.pop_back();
    }
    _entries.insert(_entries.begin(), Entry{std::string(path), std::move(text), document});
    return document;
}

} // namespace Kiln
