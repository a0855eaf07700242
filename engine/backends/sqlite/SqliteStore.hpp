// The native store: one SQLite file, <dataDir>/save.db, with one table of (key, value) rows.
//
// Durability: every change is one statement in its own transaction, on a rollback journal with
// synchronous=EXTRA (the syncs of FULL, plus a sync of the directory once the journal is deleted, which is
// the commit). So a write is on disk when the call returns, and a crash at any instant leaves the old or
// the new value: the journal undoes a half-done write on the next open.
//
// Every value is also kept in memory, loaded once at open; reads come from there and never touch the
// disk. That copy is also what lets the store carry on without its file:
// - a file that is damaged or unreadable is moved aside as "save.db.corrupt-<UTC timestamp>" (with its
//   journal), and a new empty store is used;
// - a directory that cannot be created or written, or a write that fails later, turns the store into a
//   memory-only store for the rest of the session.
// Each of these logs exactly one warning that names the file or directory. Nothing throws.
#pragma once

#include "storage/KeyValueStore.hpp"
#include "storage/MemoryStore.hpp"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

namespace Kiln {

class SqliteStore final : public KeyValueStore {
public:
    static constexpr const char* FileName = "save.db";

    // The time stamped into the name of a file that is moved aside.
    using CalendarTime = std::function<std::chrono::system_clock::time_point()>;

    explicit SqliteStore(const std::filesystem::path& dataDir,
                         const CalendarTime& now = std::chrono::system_clock::now);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    std::optional<int> Find(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    std::vector<std::pair<std::string, int>> Entries() const override;

    // False once the store keeps its values in memory only.
    bool IsPersistent() const { return _database != nullptr; }
    const std::filesystem::path& File() const { return _file; }

private:
    class Database;

    void Open(const CalendarTime& now);
    void RecoverFromBadFile(const std::string& reason, const CalendarTime& now);
    void KeepInMemory(const std::string& warning);
    // Checks the outcome of a write; on failure the store goes on in memory.
    void Persisted(const std::string& error);

    std::filesystem::path _file;
    std::unique_ptr<Database> _database; // none while values are kept in memory only
    MemoryStore _values;
};

} // namespace Kiln
