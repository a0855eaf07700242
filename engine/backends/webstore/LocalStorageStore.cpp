#include "backends/webstore/LocalStorageStore.hpp"

#include "core/Log.hpp"

#include <emscripten/emscripten.h>

#include <array>

namespace {

// The bodies below are JavaScript: the formatter leaves them alone.
// clang-format off
// Every access is guarded: reaching local storage may throw (a forbidden or a replaced storage), and
// so may writing (the quota). Results: 1 done, 0 absent or not a valid value, -1 storage unusable.
EM_JS(int, kiln_storage_probe, (), {
    try {
        var probe = "kiln.probe";
        window.localStorage.setItem(probe, "1");
        window.localStorage.removeItem(probe);
        return 1;
    } catch (e) {
        return -1;
    }
})

EM_JS(int, kiln_storage_get, (const char* key, int* value), {
    try {
        var text = window.localStorage.getItem(UTF8ToString(key));
        if (text === null)
            return 0;
        var number = Number(text);
        if (!Number.isInteger(number) || String(number) !== text)
            return 0;
        if (number < -2147483648 || number > 2147483647)
            return 0;
        HEAP32[value >> 2] = number;
        return 1;
    } catch (e) {
        return -1;
    }
})

EM_JS(int, kiln_storage_set, (const char* key, int value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), String(value));
        return 1;
    } catch (e) {
        return -1;
    }
})

EM_JS(int, kiln_storage_remove, (const char* key), {
    try {
        window.localStorage.removeItem(UTF8ToString(key));
        return 1;
    } catch (e) {
        return -1;
    }
})

// The keys under the prefix, in ascending order, without the prefix; -1 when storage is unusable.
EM_JS(int, kiln_storage_key_count, (const char* prefix), {
    try {
        var p = UTF8ToString(prefix);
        var keys = [];
        for (var i = 0; i < window.localStorage.length; ++i) {
            var k = window.localStorage.key(i);
            if (k !== null && k.startsWith(p))
                keys.push(k.substring(p.length));
        }
        keys.sort();
        Module.kilnStorageKeys = keys;
        return keys.length;
    } catch (e) {
        return -1;
    }
})

// Copies the key at `index` of the last listing into `buffer`; 0 when it does not fit.
EM_JS(int, kiln_storage_key_at, (int index, char* buffer, int size), {
    var k = Module.kilnStorageKeys[index];
    if (lengthBytesUTF8(k) + 1 > size)
        return 0;
    stringToUTF8(k, buffer, size);
    return 1;
})
// clang-format on

} // namespace

namespace Kiln {

LocalStorageStore::LocalStorageStore(std::string prefix) : _prefix(std::move(prefix)) {
    if (kiln_storage_probe() < 0) {
        FallBackToMemory("the browser's local storage cannot be used");
    }
}

std::string LocalStorageStore::FullKey(std::string_view key) const {
    std::string full = _prefix;
    full.append(key);
    return full;
}

std::optional<int> LocalStorageStore::Find(std::string_view key) const {
    if (_inMemory) {
        return _memory.Find(key);
    }
    int value = 0;
    const int result = kiln_storage_get(FullKey(key).c_str(), &value);
    if (result == 1) {
        return value;
    }
    return std::nullopt;
}

void LocalStorageStore::SetInt(std::string_view key, int value) {
    if (!_inMemory && kiln_storage_set(FullKey(key).c_str(), value) < 0) {
        FallBackToMemory("the browser's local storage refused a write (full or forbidden)");
    }
    if (_inMemory) {
        _memory.SetInt(key, value);
    }
}

void LocalStorageStore::DeleteKey(std::string_view key) {
    if (!_inMemory && kiln_storage_remove(FullKey(key).c_str()) < 0) {
        FallBackToMemory("the browser's local storage refused a removal");
    }
    if (_inMemory) {
        _memory.DeleteKey(key);
    }
}

void LocalStorageStore::DeleteAll() {
    if (!_inMemory) {
        for (const auto& [key, value] : StoredEntries()) {
            DeleteKey(key);
        }
        return;
    }
    _memory.DeleteAll();
}

std::vector<std::pair<std::string, int>> LocalStorageStore::Entries() const {
    return _inMemory ? _memory.Entries() : StoredEntries();
}

std::vector<std::pair<std::string, int>> LocalStorageStore::StoredEntries() const {
    std::vector<std::pair<std::string, int>> entries;
    const int count = kiln_storage_key_count(_prefix.c_str());
    std::array<char, 256> buffer{};
    for (int i = 0; i < count; ++i) {
        if (kiln_storage_key_at(i, buffer.data(), static_cast<int>(buffer.size())) == 0) {
            continue; // a key longer than any of ours: not the game's
        }
        std::string key(buffer.data());
        if (const std::optional<int> value = Find(key)) {
            entries.emplace_back(std::move(key), *value);
        }
    }
    return entries;
}

void LocalStorageStore::FallBackToMemory(std::string_view why) {
    // Whatever is still readable carries over, so that the session goes on from the saved progress.
    for (const auto& [key, value] : StoredEntries()) {
        _memory.SetInt(key, value);
    }
    _inMemory = true;
    Log::Warning("storage: progress is kept in memory for this session", why);
}

} // namespace Kiln
