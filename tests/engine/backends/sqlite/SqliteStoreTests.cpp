// The native store on disk: reopening, damaged files, unwritable places and failing writes.
#include "engine/storage/TempDirectory.hpp"

#include "backends/sqlite/SqliteStore.hpp"
#include "core/Log.hpp"
#include "core/Random.hpp"
#include "storage/OpenStore.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>

namespace Kiln {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, int>>;

// 2024-03-05 07:08:09 UTC, stamped into the names of files moved aside.
const auto FixedTime = std::chrono::system_clock::from_time_t(1709622489);
// FixedTime as it appears in a file name; the two must be changed together.
const std::string FixedStamp = "20240305-070809";
std::chrono::system_clock::time_point FixedClock() {
    return FixedTime;
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    // The stream is a temporary, so the file is flushed and closed when the statement ends and can
    // be opened by the store right after.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

fs::path MovedAside(const fs::path& dataDir, const std::string& suffix = "") {
    // The suffix comes after the stamp: "-2" for a second file moved in the same second,
    // "-journal" for a journal.
    return dataDir / (std::string(SqliteStore::FileName) + ".corrupt-" + FixedStamp + suffix);
}

// Writes rows by hand, as another program or an editor could: SQLite keeps any type in any column.
void WriteRows(const fs::path& file, const std::string& values) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    // The values are pasted in as SQL, not bound, so a case can use an expression such as 'a' ||
    // char(10) || 'b'.
    const std::string sql = "INSERT OR REPLACE INTO entries (key, value) VALUES " + values;
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST(SqliteStore, AValueThatIsNotAnIntIsLeftOutWithOneWarningNamingKeyAndValue) {
    struct RowCase {
        std::string value; // as SQL
        std::optional<int> read;
        // Integers out of range are shown bare, while texts and fractions are shown in quotes.
        // Control characters are escaped, so a line feed becomes \x0a, and a text of 50 characters
        // is cut to 40 followed by "...".
        std::string shown; // the value as the warning gives it; "" when there is no warning
    };
    const std::vector<RowCase> cases = {
        {"7", 7, ""},
        {"'12'", 12, ""}, // a text of digits becomes a number in an integer column
        {"-2147483648", -2147483648, ""},
        {"'abc'", std::nullopt, "\"abc\""},
        {"''", std::nullopt, "\"\""},
        {"3.5", std::nullopt, "\"3.5\""},
        {"2147483648", std::nullopt, "2147483648"},
        {"-2147483649", std::nullopt, "-2147483649"},
        {"4294967297", std::nullopt, "4294967297"}, // read as an int, it would be 1
        {"'a' || char(10) || 'b'", std::nullopt, "\"a\\x0ab\""},
        {"'" + std::string(50, 'x') + "'", std::nullopt, "\"" + std::string(40, 'x') + "...\""},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE(c.value);
        KilnTests::TempDirectory temp;
        // This makes the file and its table, which WriteRows needs. The store is a temporary, so
        // it is closed before the row is added by hand.
        OpenStore(temp.Path())->SetInt("coin", 5);
        WriteRows(temp.Path() / SqliteStore::FileName, "('level', " + c.value + ")");
        // Capturing starts after the rows are in place, so the count below covers only the
        // reopening and the reads.
        LogCapture log;
        const auto store = OpenStore(temp.Path());
        EXPECT_EQ(store->Find("level"), c.read);
        EXPECT_EQ(store->Find("coin"), 5) << "the other values are kept";
        // An assertion that stops the test, because the next check takes the first log entry and
        // needs one to be there.
        ASSERT_EQ(log.Count(LogLevel::Warning), c.shown.empty() ? 0 : 1);
        if (!c.shown.empty()) {
            EXPECT_EQ(log.Entries().front().message,
                      "stored \"level\" is " + c.shown +
                          ", which is not a whole number that fits an int: it is ignored");
            EXPECT_TRUE(fs::exists(temp.Path() / SqliteStore::FileName)) << "the file is not moved aside";
        }
    }
}

TEST(SqliteStore, ValuesSurviveReopening) {
    KilnTests::TempDirectory temp;
    const fs::path dataDir = temp / "not" / "yet" / "there";
    // Listed in key order, the order Entries returns, and not in the order of the writes below.
    const Entries expected{{"attempt", 2}, {"coin", 12}, {"level", 3}};
    LogCapture log;
    {
        auto store = OpenStore(dataDir);
        store->SetInt("level", 3);
        store->SetInt("attempt", 2);
        store->SetInt("coin", 12);
        store->SetInt("gone", 1);
        store->DeleteKey("gone");
        // Each write is in the file as soon as it returns: a second store on it sees them all.
        EXPECT_EQ(SqliteStore(dataDir).Entries(), expected);
    }
    EXPECT_TRUE(fs::is_regular_file(dataDir / SqliteStore::FileName));
    {
        SqliteStore reopened(dataDir);
        EXPECT_TRUE(reopened.IsPersistent());
        EXPECT_EQ(reopened.Entries(), expected);
        EXPECT_EQ(reopened.GetInt("gone", -1), -1);
        reopened.DeleteAll();
    }
    EXPECT_TRUE(SqliteStore(dataDir).Entries().empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

struct DamageCase {
    const char* name;
    // Damages the store file; returns the bytes it left there when it is a file.
    std::function<std::optional<std::string>(const fs::path& file)> damage;
};

std::string RandomBytes(std::size_t count) {
    // A constant seed gives the same bytes on every run, so a failing case can be repeated.
    Random random(7);
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random.Range(0, 256));
    }
    return bytes;
}

// Hands back what it wrote, so that a damage function can be a single expression.
std::optional<std::string> Write(const fs::path& file, const std::string& bytes) {
    WriteBytes(file, bytes);
    return bytes;
}

// A real store with enough keys to span many pages, cut to half its length (an interrupted copy).
std::optional<std::string> TruncatedStore(const fs::path& file) {
    {
        // The inner block closes the store before the file is cut; otherwise the store could still
        // touch the file after its size had changed.
        SqliteStore store(file.parent_path());
        for (int i = 0; i < 400; ++i) {
            store.SetInt(std::string(60, 'k') + std::to_string(i), i);
        }
    }
    fs::resize_file(file, fs::file_size(file) / 2);
    return ReadBytes(file);
}

const DamageCase DamageCases[] = {
    {"RandomBytes", [](const fs::path& file) { return Write(file, RandomBytes(8192)); }},
    {"ShortText", [](const fs::path& file) { return Write(file, "level=3\n"); }},
    {"HeaderThenGarbage",
     [](const fs::path& file) {
         // The length is given because the 16-byte SQLite header ends in a zero byte, at which a
         // plain C string would stop after 15. With 4080 random bytes the file is 4096 bytes long:
         // it starts like a database, and only what follows is wrong.
         return Write(file, std::string("SQLite format 3\0", 16) + RandomBytes(4080));
     }},
    {"TruncatedStore", TruncatedStore},
    {"DirectoryInItsPlace",
     [](const fs::path& file) {
         fs::create_directory(file);
         WriteBytes(file / "inside", "x");
         // A directory has no bytes to compare, so the test only checks that it was moved.
         return std::optional<std::string>();
     }},
};

// Runs the same test once for each entry of DamageCases.
class SqliteStoreDamaged : public testing::TestWithParam<DamageCase> {};

TEST_P(SqliteStoreDamaged, IsMovedAsideAndDefaultsAreUsedWithOneWarning) {
    KilnTests::TempDirectory temp;
    const fs::path file = temp / SqliteStore::FileName;
    // The damage is done before the log is captured, since TruncatedStore opens a store of its
    // own.
    const auto damagedBytes = GetParam().damage(file);
    LogCapture log;
    {
        // The file is judged, moved and replaced while the store is being constructed, so the
        // warning is already there on the next line. The fixed clock makes the new name
        // predictable.
        SqliteStore store(temp.Path(), FixedClock);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(file.string(), LogLevel::Warning)) << "the warning names the file";
        EXPECT_TRUE(log.Contains(MovedAside(temp.Path()).string(), LogLevel::Warning)) << "and where it went";
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_TRUE(store.Entries().empty());
        EXPECT_EQ(store.GetInt("level", 1), 1);
        // A value other than the default of 1 read above, so that the reopening below proves it
        // came from the new file.
        store.SetInt("level", 2);
    }
    // Stops the test if nothing was moved, before the bytes are read from that path.
    ASSERT_TRUE(fs::exists(MovedAside(temp.Path())));
    if (damagedBytes) {
        EXPECT_EQ(ReadBytes(MovedAside(temp.Path())), *damagedBytes) << "the damaged file is kept as it was";
    }
    // Drops the warning about the damage, so the last check counts only what the second opening
    // logs.
    log.Clear();
    SqliteStore reopened(temp.Path(), FixedClock); // the new store is sound
    EXPECT_EQ(reopened.GetInt("level"), 2);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, SqliteStoreDamaged, testing::ValuesIn(DamageCases),
                         [](const testing::TestParamInfo<DamageCase>& param) {
                             // The name becomes part of the test's name, so it must be unique and
                             // made of letters and digits.
                             return std::string(param.param.name);
                         });

TEST(SqliteStore, SecondDamagedFileInTheSameSecondDoesNotReplaceTheFirst) {
    KilnTests::TempDirectory temp;
    const fs::path file = temp / SqliteStore::FileName;
    LogCapture log;
    // Both openings use the same clock and so want the same name. The first file takes the plain
    // stamp; the second finds it in use and gets "-2", leaving the first as it was.
    WriteBytes(file, "first damaged file");
    { const SqliteStore opened(temp.Path(), FixedClock); }
    WriteBytes(file, "second damaged file");
    { const SqliteStore opened(temp.Path(), FixedClock); }
    EXPECT_EQ(ReadBytes(MovedAside(temp.Path())), "first damaged file");
    EXPECT_EQ(ReadBytes(MovedAside(temp.Path(), "-2")), "second damaged file");
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

// A journal left beside a new store would be played into it, so it goes with the file it belongs to.
TEST(SqliteStore, JournalMovesAsideWithItsFile) {
    KilnTests::TempDirectory temp;
    const fs::path file = temp / SqliteStore::FileName;
    // A directory where the database should be cannot be opened by SQLite, which forces the move
    // while the journal still lies beside it.
    fs::create_directory(file);
    WriteBytes(temp / "save.db-journal", "journal of the damaged file");
    LogCapture log;
    SqliteStore store(temp.Path(), FixedClock);
    EXPECT_TRUE(store.IsPersistent());
    // The suffix follows the new name of the database, so the two moved files still belong
    // together by name.
    EXPECT_EQ(ReadBytes(MovedAside(temp.Path(), "-journal")), "journal of the damaged file");
    EXPECT_FALSE(fs::exists(temp / "save.db-journal"));
}

// A directory nobody may write to. Root writes through chmod, so there it is a path below a regular
// file, which can never be created.
fs::path UnwritableDirectory(const KilnTests::TempDirectory& temp) {
    fs::path locked = temp / "locked";
    fs::create_directory(locked);
    // 0500 lets the owner list and enter the directory but not create files in it.
    chmod(locked.c_str(), 0500);
    const fs::path probe = locked / "probe";
    // Trying to create a file shows whether the mode is enforced for this user, without asking who
    // the user is.
    if (!std::ofstream(probe)) {
        return locked;
    }
    fs::remove(probe);
    WriteBytes(temp / "plain-file", "");
    // No directory can be made below a regular file, so this path fails even where permissions are
    // not enforced.
    return temp / "plain-file" / "sub";
}

TEST(SqliteStore, UnwritableDataDirectoryKeepsValuesInMemoryWithOneWarning) {
    KilnTests::TempDirectory temp;
    const fs::path dataDir = UnwritableDirectory(temp);
    LogCapture log;
    {
        SqliteStore store(dataDir);
        EXPECT_FALSE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("level", 1), 1);
        store.SetInt("level", 4);
        store.SetInt("coin", 9);
        store.DeleteKey("coin");
        // Writes and deletions still work in memory: "coin" was set and removed again, which
        // leaves only "level".
        EXPECT_EQ(store.Entries(), (Entries{{"level", 4}}));
        // Opening gives the one warning; the three changes made after it add none.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(dataDir.string(), LogLevel::Warning));
    }
    // A second store on the same path starts empty, which shows that the first kept its values
    // only in its own memory.
    EXPECT_FALSE(SqliteStore(dataDir).HasKey("level")) << "nothing was saved";
    chmod((temp / "locked").c_str(), 0700);
}

TEST(SqliteStore, NoDataDirectoryKeepsValuesInMemoryWithOneWarning) {
    LogCapture log;
    // An empty path stands for having no data directory: the store still works, after one warning.
    auto store = OpenStore({});
    store->SetInt("attempt", 1);
    EXPECT_EQ(store->GetInt("attempt"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST(SqliteStore, WriteThatFailsLaterKeepsTheGameGoingInMemoryWithOneWarning) {
    KilnTests::TempDirectory temp;
    const fs::path dataDir = temp / "data";
    SqliteStore store(dataDir);
    store.SetInt("level", 2);
    store.SetInt("coin", 7);
    ASSERT_TRUE(store.IsPersistent());

    LogCapture log;
    // On POSIX systems files can be removed while they are open, so the store learns of the loss
    // only when it next writes.
    fs::remove_all(dataDir); // the disk goes away under the running game
    store.SetInt("level", 3);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains((dataDir / SqliteStore::FileName).string(), LogLevel::Warning));
    // "coin" was written only before the directory went, so it must have been carried over to
    // memory; "level" holds 3 because the write that failed is kept too.
    EXPECT_EQ(store.Entries(), (Entries{{"coin", 7}, {"level", 3}})) << "what was stored is still there";

    // Each kind of change is tried after the switch to memory. DeleteAll clears "level" and
    // "attempt", so the 5 set after it is the only entry left.
    store.SetInt("attempt", 1);
    store.DeleteKey("coin");
    store.DeleteAll();
    store.SetInt("level", 5);
    EXPECT_EQ(store.Entries(), (Entries{{"level", 5}}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "one warning, not one per write";
}

} // namespace
} // namespace Kiln
