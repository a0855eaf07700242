#include "backends/sqlite/SqliteStore.hpp"

#include "core/Log.hpp"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <fstream>
#include <limits>
#include <system_error>

namespace Kiln {
namespace {

constexpr const char* CompanionSuffixes[] = {"-journal", "-wal", "-shm"};
constexpr int MaxMovedAsideNames = 1000;
constexpr int BusyTimeoutMs = 1000;

struct OpenResult {
    // A bad file holds something that is not a store of ours; an unavailable one cannot be reached or
    // written. Only a bad file is moved aside: the other may be fine again on the next launch.
    enum class Kind { Ok, BadFile, Unavailable };
    Kind kind = Kind::Ok;
    std::string reason;
};

// Codes met while a store is being opened and checked. Our own statements are known to be valid there,
// so a plain SQL error means the file holds tables of another shape.
OpenResult Classify(int code, std::string reason) {
    switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:
        return {OpenResult::Kind::BadFile, std::move(reason)};
    default:
        return {OpenResult::Kind::Unavailable, std::move(reason)};
    }
}

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    return std::filesystem::path(path.string() + std::string(suffix));
}

// A store file that is there but cannot be read as a file at all.
std::optional<std::string> UnreadableReason(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error || status.type() == std::filesystem::file_type::not_found) {
        return std::nullopt; // absent, or not even reachable: opening reports it
    }
    if (status.type() != std::filesystem::file_type::regular) {
        return "it is not a regular file";
    }
    if (!std::ifstream(file, std::ios::binary)) {
        return "it cannot be opened for reading";
    }
    return std::nullopt;
}

// The journal belongs to the file it was written for: left beside a new store, it would be played into it.
bool MoveCompanions(const std::filesystem::path& file, const std::filesystem::path& target,
                    std::string& error) {
    for (const char* suffix : CompanionSuffixes) {
        const auto companion = WithSuffix(file, suffix);
        if (!Exists(companion)) {
            continue;
        }
        std::error_code renameError;
        std::filesystem::rename(companion, WithSuffix(target, suffix), renameError);
        std::error_code removeError;
        if (renameError && !std::filesystem::remove(companion, removeError)) {
            error = fmt::format("'{}': {}", companion.string(), renameError.message());
            return false;
        }
    }
    return true;
}

std::optional<std::filesystem::path>
MoveAside(const std::filesystem::path& file, std::chrono::system_clock::time_point time, std::string& error) {
    const auto stamp =
        fmt::format("{:%Y%m%d-%H%M%S}", fmt::gmtime(std::chrono::system_clock::to_time_t(time)));
    const auto base = fmt::format("{}.corrupt-{}", file.string(), stamp);
    for (int n = 1; n <= MaxMovedAsideNames; ++n) {
        const std::filesystem::path target = n == 1 ? base : fmt::format("{}-{}", base, n);
        if (Exists(target)) {
            continue; // never overwrite an earlier damaged file
        }
        std::error_code renameError;
        std::filesystem::rename(file, target, renameError);
        if (renameError) {
            error = renameError.message();
            return std::nullopt;
        }
        if (!MoveCompanions(file, target, error)) {
            return std::nullopt;
        }
        return target;
    }
    error = "no free name to move it to";
    return std::nullopt;
}

// The column's value as it can be shown in a message: a number as it is, anything else quoted, with
// control characters escaped and a long text cut short.
std::string Shown(sqlite3_stmt* select, int column) {
    const bool integer = sqlite3_column_type(select, column) == SQLITE_INTEGER;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, column));
    const std::string_view value = text ? text : "";
    if (integer) {
        return std::string(value);
    }
    constexpr std::size_t MaxShown = 40;
    std::string shown = "\"";
    for (const char c : value.substr(0, MaxShown)) {
        const auto byte = static_cast<unsigned char>(c);
        shown += byte < 0x20 || byte == 0x7F ? fmt::format("\\x{:02x}", byte) : std::string(1, c);
    }
    return shown + (value.size() > MaxShown ? "...\"" : "\"");
}

// A row's value is kept only when it is an integer the store's values can hold: SQLite keeps any type
// in any column, and reading a text or a larger number as an int would turn it silently into another
// number. Anything else is left out (so it reads as absent), with one warning naming the key and value.
void KeepIfInteger(std::string_view key, sqlite3_stmt* select, MemoryStore& values) {
    const bool integer = sqlite3_column_type(select, 1) == SQLITE_INTEGER; // asked first: reading converts
    const sqlite3_int64 value = integer ? sqlite3_column_int64(select, 1) : 0;
    if (integer && value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max()) {
        values.SetInt(key, static_cast<int>(value));
        return;
    }
    Log::Warning(fmt::format("stored \"{}\" is {}, which is not a whole number that fits an int: it is "
                             "ignored",
                             key, Shown(select, 1)));
}

} // namespace

// One open SQLite connection with its prepared statements.
class SqliteStore::Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens or creates the file, checks it, and copies its rows into values.
    OpenResult Open(const std::filesystem::path& file, MemoryStore& values);

    // Each returns an empty string on success, otherwise what went wrong.
    std::string Set(std::string_view key, int value);
    std::string Delete(std::string_view key);
    std::string DeleteAll();

private:
    OpenResult Configure();
    OpenResult CheckIntegrity();
    OpenResult Prepare();
    OpenResult Load(MemoryStore& values);
    OpenResult Failure(int code) const { return Classify(code, sqlite3_errmsg(_db)); }
    std::string Run(sqlite3_stmt* statement);
    void BindKey(sqlite3_stmt* statement, std::string_view key);

    sqlite3* _db = nullptr;
    sqlite3_stmt* _set = nullptr;
    sqlite3_stmt* _delete = nullptr;
    sqlite3_stmt* _deleteAll = nullptr;
};

SqliteStore::Database::~Database() {
    sqlite3_finalize(_set);
    sqlite3_finalize(_delete);
    sqlite3_finalize(_deleteAll);
    sqlite3_close_v2(_db);
}

OpenResult SqliteStore::Database::Open(const std::filesystem::path& file, MemoryStore& values) {
    const int code =
        sqlite3_open_v2(file.string().c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) {
        return {OpenResult::Kind::Unavailable, _db ? sqlite3_errmsg(_db) : sqlite3_errstr(code)};
    }
    sqlite3_busy_timeout(_db, BusyTimeoutMs);
    for (auto step : {&Database::Configure, &Database::CheckIntegrity, &Database::Prepare}) {
        if (auto result = (this->*step)(); result.kind != OpenResult::Kind::Ok) {
            return result;
        }
    }
    if (auto result = Load(values); result.kind != OpenResult::Kind::Ok) {
        return result;
    }
    if (sqlite3_db_readonly(_db, "main") == 1) {
        return {OpenResult::Kind::Unavailable, "the file is read-only"};
    }
    return {};
}

// EXTRA is FULL plus a sync of the directory once the journal is deleted: in rollback-journal mode that
// deletion is the commit, so without it a power cut could still undo a write that had returned.
// Reading the file for the first time also rolls back a write that a crash left half done.
OpenResult SqliteStore::Database::Configure() {
    const char* setup = "PRAGMA journal_mode=DELETE;"
                        "PRAGMA synchronous=EXTRA;"
                        "CREATE TABLE IF NOT EXISTS entries ("
                        " key TEXT PRIMARY KEY NOT NULL,"
                        " value INTEGER NOT NULL) WITHOUT ROWID;";
    const int code = sqlite3_exec(_db, setup, nullptr, nullptr, nullptr);
    return code == SQLITE_OK ? OpenResult{} : Failure(code);
}

OpenResult SqliteStore::Database::CheckIntegrity() {
    sqlite3_stmt* check = nullptr;
    int code = sqlite3_prepare_v2(_db, "PRAGMA quick_check(1)", -1, &check, nullptr);
    if (code == SQLITE_OK) {
        code = sqlite3_step(check);
    }
    OpenResult result;
    if (code == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        const std::string verdict = text ? text : "";
        if (verdict != "ok") {
            result = {OpenResult::Kind::BadFile, "integrity check failed: " + verdict};
        }
    } else {
        result = Failure(code);
    }
    sqlite3_finalize(check);
    return result;
}

OpenResult SqliteStore::Database::Prepare() {
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {"INSERT INTO entries (key, value) VALUES (?1, ?2)"
         " ON CONFLICT (key) DO UPDATE SET value = excluded.value",
         &_set},
        {"DELETE FROM entries WHERE key = ?1", &_delete},
        {"DELETE FROM entries", &_deleteAll},
    };
    for (const auto& [sql, statement] : statements) {
        if (const int code = sqlite3_prepare_v2(_db, sql, -1, statement, nullptr); code != SQLITE_OK) {
            return Failure(code);
        }
    }
    return {};
}

OpenResult SqliteStore::Database::Load(MemoryStore& values) {
    sqlite3_stmt* select = nullptr;
    int code = sqlite3_prepare_v2(_db, "SELECT key, value FROM entries", -1, &select, nullptr);
    while (code == SQLITE_OK || code == SQLITE_ROW) {
        code = sqlite3_step(select);
        if (code == SQLITE_ROW) {
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            const auto size = static_cast<std::size_t>(sqlite3_column_bytes(select, 0));
            KeepIfInteger(std::string_view(key ? key : "", key ? size : 0), select, values);
        }
    }
    OpenResult result = code == SQLITE_DONE ? OpenResult{} : Failure(code);
    sqlite3_finalize(select);
    return result;
}

void SqliteStore::Database::BindKey(sqlite3_stmt* statement, std::string_view key) {
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

std::string SqliteStore::Database::Run(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    std::string error = code == SQLITE_DONE ? "" : sqlite3_errmsg(_db);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return error;
}

std::string SqliteStore::Database::Set(std::string_view key, int value) {
    BindKey(_set, key);
    sqlite3_bind_int(_set, 2, value);
    return Run(_set);
}

std::string SqliteStore::Database::Delete(std::string_view key) {
    BindKey(_delete, key);
    return Run(_delete);
}

std::string SqliteStore::Database::DeleteAll() {
    return Run(_deleteAll);
}

SqliteStore::SqliteStore(const std::filesystem::path& dataDir, const CalendarTime& now) {
    if (dataDir.empty()) {
        KeepInMemory("No data directory is known; progress is kept in memory for this session.");
        return;
    }
    _file = dataDir / FileName;
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error) {
        KeepInMemory(fmt::format("Cannot create the data directory '{}' ({}); progress is kept in memory for "
                                 "this session.",
                                 dataDir.string(), error.message()));
        return;
    }
    Open(now ? now : CalendarTime(std::chrono::system_clock::now));
}

SqliteStore::~SqliteStore() = default;

void SqliteStore::Open(const CalendarTime& now) {
    if (auto reason = UnreadableReason(_file)) {
        RecoverFromBadFile(*reason, now);
        return;
    }
    auto database = std::make_unique<Database>();
    const OpenResult result = database->Open(_file, _values);
    switch (result.kind) {
    case OpenResult::Kind::Ok:
        _database = std::move(database);
        return;
    case OpenResult::Kind::Unavailable:
        KeepInMemory(
            fmt::format("Save data '{}' cannot be opened for writing ({}); progress is kept in memory "
                        "for this session.",
                        _file.string(), result.reason));
        return;
    case OpenResult::Kind::BadFile:
        database.reset(); // close before the file is moved
        _values.DeleteAll();
        RecoverFromBadFile(result.reason, now);
        return;
    }
}

void SqliteStore::RecoverFromBadFile(const std::string& reason, const CalendarTime& now) {
    std::string moveError;
    const auto moved = MoveAside(_file, now(), moveError);
    if (!moved) {
        KeepInMemory(
            fmt::format("Save data '{}' cannot be read ({}) and cannot be moved aside ({}); defaults are "
                        "used and progress is kept in memory for this session.",
                        _file.string(), reason, moveError));
        return;
    }
    auto database = std::make_unique<Database>();
    const OpenResult fresh = database->Open(_file, _values);
    if (fresh.kind != OpenResult::Kind::Ok) {
        _values.DeleteAll();
        KeepInMemory(
            fmt::format("Save data '{}' cannot be read ({}); it was moved to '{}', but a new one cannot "
                        "be created ({}), so progress is kept in memory for this session.",
                        _file.string(), reason, moved->string(), fresh.reason));
        return;
    }
    _database = std::move(database);
    Log::Warning(
        fmt::format("Save data '{}' cannot be read ({}); it was moved to '{}' and defaults are used.",
                    _file.string(), reason, moved->string()));
}

void SqliteStore::KeepInMemory(const std::string& warning) {
    _database.reset();
    Log::Warning(warning);
}

void SqliteStore::Persisted(const std::string& error) {
    if (!error.empty()) {
        KeepInMemory(
            fmt::format("Save data '{}' cannot be written ({}); progress is kept in memory from now on.",
                        _file.string(), error));
    }
}

std::optional<int> SqliteStore::Find(std::string_view key) const {
    return _values.Find(key);
}

void SqliteStore::SetInt(std::string_view key, int value) {
    if (_database) {
        Persisted(_database->Set(key, value));
    }
    _values.SetInt(key, value);
}

void SqliteStore::DeleteKey(std::string_view key) {
    if (_database) {
        Persisted(_database->Delete(key));
    }
    _values.DeleteKey(key);
}

void SqliteStore::DeleteAll() {
    if (_database) {
        Persisted(_database->DeleteAll());
    }
    _values.DeleteAll();
}

std::vector<std::pair<std::string, int>> SqliteStore::Entries() const {
    return _values.Entries();
}

} // namespace Kiln
