// Files that are not a readable store of ours: set aside under a .corrupt- name with their
// bytes intact, one log line, an empty store that works and persists.
#include <gtest/gtest.h>

#include <random>

#include "engine/base/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "storage/StoreTestUtil.h"

namespace furrow {
namespace {

namespace fs = std::filesystem;
using test::FilesContaining;
using test::RawDb;
using test::ReadFile;
using test::SetAsideFiles;
using test::TempDir;
using test::WriteFile;

std::string RandomBytes(std::size_t n, unsigned seed) {
    std::mt19937 rng(seed);
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(rng() & 0xff);
    return out;
}

// A store file with enough in it to span many pages, closed cleanly (no WAL left).
std::string MakeRealStoreFile(const TempDir& dir) {
    {
        auto store = KeyValueStore::Open(dir.Path());
        for (int i = 0; i < 300; ++i)
            store->SetString("key" + std::to_string(i), std::string(200 + i, 'x'));
        EXPECT_TRUE(store->Flush());
    }
    EXPECT_FALSE(fs::exists(fs::path(dir.File()) += "-wal"));
    return ReadFile(dir.File());
}

// Opens the store on a dir whose prefs file is bad, and checks the whole contract: the file
// was moved aside with its bytes, exactly one warning, empty store, writable and durable.
void ExpectSetAside(const TempDir& dir, const std::string& originalBytes) {
    std::unique_ptr<KeyValueStore> store;
    {
        log::Capture capture;
        store = KeyValueStore::Open(dir.Path());
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].channel, log::Channel::Engine);
        EXPECT_EQ(capture.Lines()[0].level, log::Level::Warning);
        EXPECT_TRUE(capture.Contains(".corrupt-")) << capture.Lines()[0].text;
    }
    EXPECT_EQ(store->Path(), dir.File());
    EXPECT_TRUE(store->Entries().empty());

    const auto aside = SetAsideFiles(dir.Path());
    ASSERT_EQ(aside.size(), 1u);
    // (Compared with == so that a failure does not print kilobytes of binary.)
    EXPECT_TRUE(ReadFile(aside[0]) == originalBytes);

    EXPECT_TRUE(store->SetInt("after", 5));
    EXPECT_TRUE(store->SetString("text", "still here"));
    EXPECT_TRUE(store->Flush());
    store.reset();

    const auto setAside = FilesContaining(dir.Path(), ".corrupt-");
    log::Capture capture;
    auto reopened = KeyValueStore::Open(dir.Path());
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_EQ(reopened->GetInt("after"), 5);
    EXPECT_EQ(reopened->GetString("text"), "still here");
    EXPECT_EQ(FilesContaining(dir.Path(), ".corrupt-"), setAside);
}

TEST(KeyValueStoreCorruption, RandomBytes) {
    TempDir dir;
    const std::string bytes = RandomBytes(8192, 1);
    WriteFile(dir.File(), bytes);
    ExpectSetAside(dir, bytes);
}

TEST(KeyValueStoreCorruption, ShortGarbage) {
    TempDir dir;
    WriteFile(dir.File(), "not a database");
    ExpectSetAside(dir, "not a database");
}

TEST(KeyValueStoreCorruption, TruncatedStoreFile) {
    TempDir dir;
    const std::string full = MakeRealStoreFile(dir);
    ASSERT_GT(full.size(), 8u * 4096u);
    const std::string truncated = full.substr(0, full.size() / 2);
    WriteFile(dir.File(), truncated);
    ExpectSetAside(dir, truncated);
}

TEST(KeyValueStoreCorruption, TruncatedInsideAPage) {
    TempDir dir;
    const std::string full = MakeRealStoreFile(dir);
    const std::string truncated = full.substr(0, full.size() / 3 + 123);
    WriteFile(dir.File(), truncated);
    ExpectSetAside(dir, truncated);
}

TEST(KeyValueStoreCorruption, DamagedPagesFailTheCheck) {
    TempDir dir;
    std::string bytes = MakeRealStoreFile(dir);
    // Overwrite the middle pages (leaving the header and the schema page intact).
    const std::string noise = RandomBytes(bytes.size() / 2, 7);
    bytes.replace(bytes.size() / 4, noise.size(), noise);
    WriteFile(dir.File(), bytes);
    ExpectSetAside(dir, bytes);
}

TEST(KeyValueStoreCorruption, ForeignDatabaseWithOtherTables) {
    TempDir dir;
    {
        RawDb raw(dir.File());
        ASSERT_EQ(raw.Exec("CREATE TABLE t(x); INSERT INTO t VALUES (1), ('two');"), SQLITE_OK);
    }
    const std::string bytes = ReadFile(dir.File());
    ExpectSetAside(dir, bytes);
}

TEST(KeyValueStoreCorruption, ForeignApplicationId) {
    TempDir dir;
    {
        RawDb raw(dir.File());
        ASSERT_EQ(raw.Exec("PRAGMA application_id=1234; PRAGMA user_version=1;"
                           "CREATE TABLE kv(key BLOB PRIMARY KEY, type INTEGER, value)"),
                  SQLITE_OK);
    }
    const std::string bytes = ReadFile(dir.File());
    ExpectSetAside(dir, bytes);
}

// Right name, id and version, but a shape our statements cannot use: kept, it would fail every
// write and leave the game saving nothing for ever.
TEST(KeyValueStoreCorruption, OurTableInAnotherShape) {
    for (const char* table : {"CREATE TABLE kv(key BLOB, type INTEGER, value)",
                              "CREATE TABLE kv(key BLOB PRIMARY KEY, type INTEGER, value, extra)",
                              "CREATE TABLE kv(k BLOB PRIMARY KEY, type INTEGER, value)"}) {
        SCOPED_TRACE(table);
        TempDir dir;
        {
            RawDb raw(dir.File());
            const std::string sql = std::string("PRAGMA application_id=1179799383; PRAGMA user_version=1;") +
                                    table + "; INSERT INTO kv VALUES (x'4c4e', 0, 3" +
                                    (std::string(table).find("extra") != std::string::npos ? ", 0" : "") + ");";
            ASSERT_EQ(raw.Exec(sql.c_str()), SQLITE_OK) << raw.LastError();
        }
        const std::string bytes = ReadFile(dir.File());
        ExpectSetAside(dir, bytes);
    }
}

TEST(KeyValueStoreCorruption, OurIdWithExtraTables) {
    TempDir dir;
    MakeRealStoreFile(dir);
    {
        RawDb raw(dir.File());
        ASSERT_EQ(raw.Exec("CREATE TABLE intruder(x)"), SQLITE_OK);
    }
    const std::string bytes = ReadFile(dir.File());
    ExpectSetAside(dir, bytes);
}

TEST(KeyValueStoreCorruption, NewerSchemaVersion) {
    TempDir dir;
    MakeRealStoreFile(dir);
    {
        RawDb raw(dir.File());
        ASSERT_EQ(raw.Exec("PRAGMA user_version=99"), SQLITE_OK);
    }
    const std::string bytes = ReadFile(dir.File());
    ExpectSetAside(dir, bytes);
}

TEST(KeyValueStoreCorruption, CompanionFilesMoveWithTheFile) {
    TempDir dir;
    const std::string bytes = RandomBytes(4096, 3);
    const std::string wal = RandomBytes(1000, 4);
    const std::string shm = RandomBytes(500, 5);
    WriteFile(dir.File(), bytes);
    WriteFile(fs::path(dir.File()) += "-wal", wal);
    WriteFile(fs::path(dir.File()) += "-shm", shm);
    ExpectSetAside(dir, bytes);
    const auto aside = SetAsideFiles(dir.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadFile(fs::path(aside[0]) += "-wal") == wal);
    // The -shm is only SQLite's index of the WAL, which any connection may rebuild; it
    // moves along, but its bytes are not promised.
    EXPECT_TRUE(fs::exists(fs::path(aside[0]) += "-shm"));
    EXPECT_FALSE(fs::exists(fs::path(dir.File()) += "-shm") &&
                 ReadFile(fs::path(dir.File()) += "-shm") == shm);
}

TEST(KeyValueStoreCorruption, ForeignWalDatabaseIsNotCheckpointedBeforeMovingAside) {
    TempDir dir;
    std::string mainBytes;
    std::string walBytes;
    {
        RawDb raw(dir.File());
        ASSERT_EQ(raw.Exec("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"
                           "CREATE TABLE t(x); INSERT INTO t VALUES (1);"),
                  SQLITE_OK);
        // Copy the pair while the foreign connection is still open (its WAL is not yet
        // merged), as a crashed foreign program would leave them.
        mainBytes = ReadFile(dir.File());
        walBytes = ReadFile(fs::path(dir.File()) += "-wal");
    }
    ASSERT_FALSE(walBytes.empty());
    fs::remove(fs::path(dir.File()) += "-shm");
    WriteFile(dir.File(), mainBytes);
    WriteFile(fs::path(dir.File()) += "-wal", walBytes);

    ExpectSetAside(dir, mainBytes);
    const auto aside = SetAsideFiles(dir.Path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadFile(fs::path(aside[0]) += "-wal") == walBytes);
    // The set-aside pair still opens as the foreign database it was.
    RawDb raw(aside[0]);
    EXPECT_EQ(raw.Exec("SELECT x FROM t"), SQLITE_OK) << raw.LastError();
}

TEST(KeyValueStoreCorruption, EachCorruptionGetsItsOwnName) {
    TempDir dir;
    for (int i = 0; i < 3; ++i) {
        WriteFile(dir.File(), RandomBytes(2048, 10 + i));
        log::Capture capture;
        auto store = KeyValueStore::Open(dir.Path());
        EXPECT_EQ(capture.Lines().size(), 1u);
        EXPECT_TRUE(store->Entries().empty());
        store.reset();
    }
    const auto aside = SetAsideFiles(dir.Path());
    ASSERT_EQ(aside.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        bool found = false;
        for (const auto& p : aside) found = found || ReadFile(p) == RandomBytes(2048, 10 + i);
        EXPECT_TRUE(found) << i;
    }
}

TEST(KeyValueStoreCorruption, EmptyFileIsAdoptedSilently) {
    TempDir dir;
    WriteFile(dir.File(), "");
    log::Capture capture;
    {
        auto store = KeyValueStore::Open(dir.Path());
        EXPECT_EQ(store->Path(), dir.File());
        store->SetInt("a", 1);
    }
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_TRUE(FilesContaining(dir.Path(), ".corrupt-").empty());
    EXPECT_EQ(KeyValueStore::Open(dir.Path())->GetInt("a"), 1);
}

TEST(KeyValueStoreCorruption, StrayWalWithoutItsFileIsMovedAside) {
    TempDir dir;
    const std::string wal = RandomBytes(600, 9);
    WriteFile(fs::path(dir.File()) += "-wal", wal);
    log::Capture capture;
    {
        auto store = KeyValueStore::Open(dir.Path());
        EXPECT_EQ(store->Path(), dir.File());
        EXPECT_TRUE(store->Entries().empty());
        store->SetInt("a", 1);
    }
    EXPECT_EQ(capture.Lines().size(), 1u);
    const auto aside = FilesContaining(dir.Path(), ".corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadFile(aside[0]) == wal);
    EXPECT_EQ(KeyValueStore::Open(dir.Path())->GetInt("a"), 1);
}

}  // namespace
}  // namespace furrow
