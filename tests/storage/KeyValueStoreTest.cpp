// The store's semantics: typed values, keys, deletes, commits and what reaches the file.
#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include <unistd.h>

#include "engine/base/Log.h"
#include "storage/StoreTestUtil.h"

namespace furrow {
namespace {

using test::RawDb;
using test::TempDir;

// The tests write to a KeyValueStore, commit, and then check what can be read back. Tests of
// persistence close the first store, or leave it open, and open a second on the same folder, so
// the values have to come from the file rather than from memory. TempDir is declared before the
// stores that use its folder, so those stores are destroyed, and their files closed, before the
// folder is removed. Failures are provoked with a RawDb connection that holds the write lock or
// with paths that cannot be opened, while a log::Capture shows how often the store reports them.
std::uint32_t Bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

// Counts captured lines of any level but Info, so a test can demand that no problem was logged
// while still allowing an informational message.
int Problems(const log::Capture& capture) {
    int n = 0;
    for (const auto& line : capture.Lines()) n += line.level != log::Level::Info ? 1 : 0;
    return n;
}

TEST(KeyValueStore, EachTypeRoundTripsAcrossReopen) {
    TempDir dir;
    log::Capture capture;
    {
        // The inner block ends this store's life before the reopen below, so the second store
        // cannot share any state with it.
        auto store = KeyValueStore::Open(dir.Path());
        EXPECT_EQ(store->Path(), dir.File());
        EXPECT_TRUE(store->SetInt("int", 42));
        EXPECT_TRUE(store->SetInt("min", std::numeric_limits<int>::min()));
        EXPECT_TRUE(store->SetInt("max", std::numeric_limits<int>::max()));
        EXPECT_TRUE(store->SetFloat("float", 2.5f));
        EXPECT_TRUE(store->SetString("string", "hello"));
        EXPECT_TRUE(store->Flush());
    }
    auto store = KeyValueStore::Open(dir.Path());
    EXPECT_EQ(store->GetInt("int"), 42);
    EXPECT_EQ(store->GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(store->GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(store->GetFloat("float"), 2.5f);
    EXPECT_EQ(store->GetString("string"), "hello");
    // Stricter than Problems(): creating a fresh file, flushing it and reopening it must not log
    // even an Info line.
    EXPECT_TRUE(capture.Lines().empty());
}

// Values are compared by bit pattern because == cannot do the job: NaN is unequal to itself, and
// -0.0f equals 0.0f. NaN is a real hazard here, since SQLite turns a NaN bound as a REAL into
// NULL.
TEST(KeyValueStore, FloatsRoundTripBitForBit) {
    const float values[] = {0.1f,
                            1e-30f,
                            -0.0f,
                            0.0f,
                            1.0f / 3.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(),
                            std::bit_cast<float>(0x7fa00001u)};  // NaN with a payload
    TempDir dir;
    {
        auto store = KeyValueStore::Open(dir.Path());
        for (std::size_t i = 0; i < std::size(values); ++i)
            store->SetFloat("f" + std::to_string(i), values[i]);
        ASSERT_TRUE(store->Flush());
    }
    auto store = KeyValueStore::Open(dir.Path());
    // The default 7.0f has different bits from every value in the list, so a lost key fails the
    // comparison instead of passing by luck.
    for (std::size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(Bits(store->GetFloat("f" + std::to_string(i), 7.0f)), Bits(values[i]))
            << "value " << i;
    // f2 is values[2], the -0.0f; this names the lost sign directly if that entry ever comes back
    // as plain zero.
    EXPECT_TRUE(std::signbit(store->GetFloat("f2")));
}

TEST(KeyValueStore, StringsKeepEveryByte) {
    std::string json = "{\"items\": [";
    // The 20,000 entries add up to nearly half a megabyte, with a non-ASCII character in each. The
    // trailing comma does not matter, as the text is only compared byte for byte and never parsed.
    for (int i = 0; i < 20000; ++i) json += "{\"id\": " + std::to_string(i) + ", \"n\": \"é\"},";
    json += "]}";
    // The explicit length 4 is needed: built from the literal alone, the string would stop at the
    // first NUL and hold just "a". The second NUL at the end catches code that trims the tail.
    const std::string withNul("a\0b\0", 4);
    const std::string notUtf8 = "\xff\xfe\x80 raw";
    TempDir dir;
    {
        auto store = KeyValueStore::Open(dir.Path());
        store->SetString("json", json);
        store->SetString("nul", withNul);
        store->SetString("bytes", notUtf8);
        store->SetString("unicode", "ключ — 麦田 🌾");
        store->SetString("empty", "");
        ASSERT_TRUE(store->Flush());
    }
    auto store = KeyValueStore::Open(dir.Path());
    EXPECT_EQ(store->GetString("json"), json);
    EXPECT_EQ(store->GetString("nul"), withNul);
    EXPECT_EQ(store->GetString("bytes"), notUtf8);
    EXPECT_EQ(store->GetString("unicode"), "ключ — 麦田 🌾");
    // A stored empty string is not the same as a missing key: HasKey is true, and the read gives
    // "" rather than the default.
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "default"), "");
}

// A read of the wrong type behaves like a read of a missing key, with no conversion in any
// direction. The int 5 is not widened to 5.0f and the string "5" is not parsed. Each mismatch uses
// a default that differs from the stored 5, so a silent conversion would show.
TEST(KeyValueStore, MissingKeyAndTypeMismatchGiveTheDefault) {
    auto store = KeyValueStore::InMemory();
    EXPECT_TRUE(store->Path().empty());
    EXPECT_EQ(store->GetInt("none"), 0);
    EXPECT_EQ(store->GetInt("none", -3), -3);
    EXPECT_EQ(store->GetFloat("none", 1.5f), 1.5f);
    EXPECT_EQ(store->GetString("none", "d"), "d");

    store->SetInt("i", 5);
    store->SetFloat("f", 5.0f);
    store->SetString("s", "5");
    EXPECT_EQ(store->GetFloat("i", 9.0f), 9.0f);
    EXPECT_EQ(store->GetString("i", "d"), "d");
    EXPECT_EQ(store->GetInt("f", 9), 9);
    EXPECT_EQ(store->GetString("f", "d"), "d");
    EXPECT_EQ(store->GetInt("s", 9), 9);
    EXPECT_EQ(store->GetFloat("s", 9.0f), 9.0f);
    // The mismatched reads above must leave the entry in place; HasKey does not depend on the type
    // asked for.
    EXPECT_TRUE(store->HasKey("i"));

    // Setting another type replaces the value and its type.
    store->SetString("i", "now a string");
    // The old int 5 must be gone, not kept beside the string, so the default 9 comes back.
    EXPECT_EQ(store->GetInt("i", 9), 9);
    EXPECT_EQ(store->GetString("i"), "now a string");
}

// Both types go through their own commit, so the second one has to replace what is already in the
// file. If the int 1 were left there, GetInt would return 1 instead of the default -1 after the
// reopen.
TEST(KeyValueStore, TypeChangeSurvivesReopen) {
    TempDir dir;
    {
        auto store = KeyValueStore::Open(dir.Path());
        store->SetInt("k", 1);
        ASSERT_TRUE(store->CommitFrame());
        store->SetFloat("k", 1.0f);
        ASSERT_TRUE(store->CommitFrame());
    }
    auto store = KeyValueStore::Open(dir.Path());
    EXPECT_EQ(store->GetInt("k", -1), -1);
    EXPECT_EQ(store->GetFloat("k"), 1.0f);
}

// The keys mix SQL quoting, wildcards, letter case, control characters and the empty key. "a" sits
// beside "a\0b", so cutting keys at a NUL would merge the two and lower the entry count.
TEST(KeyValueStore, OddKeysAreDistinctAndRoundTrip) {
    const std::string keys[] = {"",
                                " ",
                                "with space",
                                "it's",
                                "\"quoted\"",
                                "'; DROP TABLE kv; --",
                                "\"); DELETE FROM kv; --",
                                "Key",
                                "key",
                                "KEY",
                                "ключ",
                                "麦田🌾",
                                std::string("a\0b", 3),
                                "a",
                                "%_*?",
                                "\\n\n\t"};
    TempDir dir;
    {
        auto store = KeyValueStore::Open(dir.Path());
        for (std::size_t i = 0; i < std::size(keys); ++i)
            store->SetInt(keys[i], static_cast<int>(i) + 100);
        ASSERT_TRUE(store->Flush());
    }
    auto store = KeyValueStore::Open(dir.Path());
    EXPECT_EQ(store->Entries().size(), std::size(keys));
    // Each key holds its index plus 100, for example 100 for "" and 113 for "a". No value equals
    // GetInt's default of 0, and two keys that were mixed up would show different numbers.
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        EXPECT_TRUE(store->HasKey(keys[i])) << i;
        EXPECT_EQ(store->GetInt(keys[i]), static_cast<int>(i) + 100) << i;
    }
    // This spelling is not in the list, though "Key", "key" and "KEY" are, so a lookup that
    // ignored case would find it.
    EXPECT_FALSE(store->HasKey("kEY"));
    // Deleting one odd key removes only that one.
    store->DeleteKey("'; DROP TABLE kv; --");
    store->DeleteKey("");
    ASSERT_TRUE(store->Flush());
    // The first store is still open here, so the flush, not its destructor, must have written the
    // deletes: 16 keys less 2 leaves 14.
    auto again = KeyValueStore::Open(dir.Path());
    EXPECT_EQ(again->Entries().size(), std::size(keys) - 2);
    EXPECT_FALSE(again->HasKey(""));
    EXPECT_TRUE(again->HasKey(" "));
    EXPECT_EQ(again->GetInt("a"), store->GetInt("a"));
}

TEST(KeyValueStore, DeleteKeyAndHasKey) {
    TempDir dir;
    {
        auto store = KeyValueStore::Open(dir.Path());
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        ASSERT_TRUE(store->CommitFrame());
        EXPECT_TRUE(store->HasKey("a"));
        store->DeleteKey("a");
        // The delete is visible in memory at once, while the file still holds the committed value
        // until the next commit.
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_EQ(store->GetInt("a", -1), -1);
        // Deleting a key that does not exist is harmless, and the commit that follows must still
        // succeed.
        store->DeleteKey("never there");
        // Set then delete in one frame, and delete then set.
        store->SetInt("c", 3);
        // The last operation on a key within a frame wins. "c" was never in the file and must not
        // appear there, while "b", deleted and then set, must end as 20 rather than missing or
        // still 2.
        store->DeleteKey("c");
        store->DeleteKey("b");
        store->SetInt("b", 20);
        ASSERT_TRUE(store->CommitFrame());
    }
    auto store = KeyValueStore::Open(dir.Path());
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("c"));
    EXPECT_EQ(store->GetInt("b"), 20);
}

TEST(KeyValueStore, DeleteAll) {
    TempDir dir;
    {
        auto store = KeyValueStore::Open(dir.Path());
        for (int i = 0; i < 10; ++i) store->SetInt("k" + std::to_string(i), i);
        ASSERT_TRUE(store->CommitFrame());
        // The ten keys are already committed, so clearing memory is not enough; the second commit
        // has to remove them from the file, which the reopen checks.
        store->DeleteAll();
        EXPECT_TRUE(store->Entries().empty());
        EXPECT_FALSE(store->HasKey("k3"));
        ASSERT_TRUE(store->CommitFrame());
    }
    auto store = KeyValueStore::Open(dir.Path());
    EXPECT_TRUE(store->Entries().empty());
}

TEST(KeyValueStore, DeleteAllThenSetsInOneFrame) {
    TempDir dir;
    {
        auto store = KeyValueStore::Open(dir.Path());
        store->SetInt("old", 1);
        store->SetInt("kept", 1);
        store->SetInt("gone", 1);
        ASSERT_TRUE(store->CommitFrame());

        store->SetInt("before", 5);  // set before the DeleteAll: wiped by it
        // Order within the frame counts: the wipe covers the three committed keys and "before",
        // and only later writes survive it. "kept" becomes 2, "new" is added, and "gone" is set to
        // 3 and then deleted, which leaves two entries.
        store->DeleteAll();
        store->SetInt("kept", 2);
        store->SetString("new", "fresh");
        store->SetInt("gone", 3);
        store->DeleteKey("gone");
        EXPECT_EQ(store->Entries().size(), 2u);
        ASSERT_TRUE(store->CommitFrame());
    }
    auto store = KeyValueStore::Open(dir.Path());
    const auto entries = store->Entries();
    // ASSERT rather than EXPECT, because the lines below index the entries and would read past the
    // end of a shorter list.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].key, "kept");
    // std::get also checks the stored type: it throws if the value came back as something other
    // than an int.
    EXPECT_EQ(std::get<int>(entries[0].value), 2);
    EXPECT_EQ(entries[1].key, "new");
    EXPECT_EQ(std::get<std::string>(entries[1].value), "fresh");
}

// The order is by byte value, so capital "B" (0x42) comes before "a" (0x61). The keys are inserted
// as b, a, c, B, so insertion order would fail the test.
TEST(KeyValueStore, EntriesAreSortedByKey) {
    auto store = KeyValueStore::InMemory();
    store->SetString("b", "x");
    store->SetInt("a", 1);
    store->SetFloat("c", 0.5f);
    store->SetInt("B", 2);
    const auto entries = store->Entries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].key, "B");
    EXPECT_EQ(entries[1].key, "a");
    EXPECT_EQ(entries[2].key, "b");
    EXPECT_EQ(entries[3].key, "c");
    EXPECT_EQ(std::get<int>(entries[1].value), 1);
    EXPECT_EQ(std::get<std::string>(entries[2].value), "x");
    EXPECT_EQ(std::get<float>(entries[3].value), 0.5f);
}

TEST(KeyValueStore, InMemoryStoreHasTheSameSemantics) {
    auto store = KeyValueStore::InMemory();
    store->SetInt("a", 1);
    store->DeleteAll();
    store->SetInt("b", 2);
    EXPECT_TRUE(store->CommitFrame());
    EXPECT_TRUE(store->Flush());
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("b"), 2);
    // A commit clears the pending count even though there is no file to write to.
    EXPECT_EQ(store->PendingChanges(), 0u);
}

TEST(KeyValueStore, NothingReachesDiskBeforeCommit) {
    TempDir dir;
    auto writer = KeyValueStore::Open(dir.Path());
    writer->SetInt("a", 1);
    writer->SetString("s", "text");
    EXPECT_EQ(writer->GetInt("a"), 1);  // visible in memory at once
    // Two different keys were written, so two changes are waiting.
    EXPECT_EQ(writer->PendingChanges(), 2u);
    {
        // A second store on the same folder sees only what is in the file, which makes it the
        // probe for what has been committed.
        auto reader = KeyValueStore::Open(dir.Path());
        EXPECT_FALSE(reader->HasKey("a"));
        EXPECT_FALSE(reader->HasKey("s"));
    }
    ASSERT_TRUE(writer->CommitFrame());
    EXPECT_EQ(writer->PendingChanges(), 0u);
    {
        auto reader = KeyValueStore::Open(dir.Path());
        EXPECT_EQ(reader->GetInt("a"), 1);
        EXPECT_EQ(reader->GetString("s"), "text");
    }
    // Deletes wait for a commit just as writes do: the next reader still finds "a", and only the
    // one opened after the flush does not.
    writer->DeleteKey("a");
    {
        auto reader = KeyValueStore::Open(dir.Path());
        EXPECT_TRUE(reader->HasKey("a"));
    }
    ASSERT_TRUE(writer->Flush());
    auto reader = KeyValueStore::Open(dir.Path());
    EXPECT_FALSE(reader->HasKey("a"));
}

TEST(KeyValueStore, DestructorFlushes) {
    TempDir dir;
    // The temporary store is destroyed at the end of this statement, with no commit or flush
    // called, so the value can only reach the file through the destructor.
    KeyValueStore::Open(dir.Path())->SetInt("a", 7);
    EXPECT_EQ(KeyValueStore::Open(dir.Path())->GetInt("a"), 7);
}

TEST(KeyValueStore, CreatesMissingParentFolders) {
    TempDir dir;
    const auto nested = dir.Path() / "one" / "two" / "three";
    {
        auto store = KeyValueStore::Open(nested);
        EXPECT_EQ(store->Path(), nested / "prefs.sqlite3");
        // There is no explicit commit here either; the end of the block saves the value.
        store->SetInt("a", 1);
    }
    EXPECT_TRUE(std::filesystem::exists(nested / "prefs.sqlite3"));
    EXPECT_EQ(KeyValueStore::Open(nested)->GetInt("a"), 1);
}

TEST(KeyValueStore, FileIsMarkedAsOursAndInWalMode) {
    TempDir dir;
    auto store = KeyValueStore::Open(dir.Path());
    store->SetInt("a", 1);
    ASSERT_TRUE(store->Flush());
    RawDb raw(dir.File());
    // Returns the first column of the first row as text, or an empty string if the query fails,
    // which then shows up as a mismatch. The text is copied before sqlite3_finalize because SQLite
    // frees it there, and the statement must be finalized before RawDb closes, since sqlite3_close
    // refuses while one is open.
    auto query = [&](const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(raw.Handle(), sql, -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        return out;
    };
    // SQLite reports the id in decimal, so the hexadecimal constant goes through std::to_string to
    // match.
    EXPECT_EQ(query("PRAGMA application_id"), std::to_string(0x46524F57));
    EXPECT_EQ(query("PRAGMA user_version"), "1");
    // WAL mode is stored in the database file, so this separate connection sees it without having
    // set it.
    EXPECT_EQ(query("PRAGMA journal_mode"), "wal");
}

// A frame without writes must not touch the file: with another connection holding the write
// lock, an empty commit still succeeds and logs nothing.
TEST(KeyValueStore, FrameWithoutWritesTouchesNoDisk) {
    TempDir dir;
    auto store = KeyValueStore::Open(dir.Path());
    store->SetInt("a", 1);
    ASSERT_TRUE(store->CommitFrame());
    store->SetInt("a", 1);  // same value: no change
    // Deleting an absent key must not count as a change, or the empty commits below would try to
    // write and run into the lock.
    store->DeleteKey("absent");
    EXPECT_EQ(store->PendingChanges(), 0u);

    RawDb blocker(dir.File());
    ASSERT_EQ(blocker.Exec("BEGIN EXCLUSIVE"), SQLITE_OK) << blocker.LastError();
    log::Capture capture;
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(store->CommitFrame());
    EXPECT_TRUE(capture.Lines().empty());
    blocker.Exec("ROLLBACK");
}

TEST(KeyValueStore, FailedCommitKeepsChangesAndLogsOnce) {
    TempDir dir;
    auto store = KeyValueStore::Open(dir.Path());
    store->SetInt("before", 1);
    ASSERT_TRUE(store->CommitFrame());

    // Held by pointer so that the test can drop the connection, and its lock, partway through
    // while the store lives on.
    auto blocker = std::make_unique<RawDb>(dir.File());
    ASSERT_EQ(blocker->Exec("BEGIN EXCLUSIVE"), SQLITE_OK) << blocker->LastError();
    {
        log::Capture capture;
        // "frame" is overwritten each time and ends at 9, while s0 to s9 pile up, so the failed
        // commits have to keep both kinds of change.
        for (int frame = 0; frame < 10; ++frame) {
            store->SetInt("frame", frame);
            store->SetString("s" + std::to_string(frame), "v");
            EXPECT_FALSE(store->CommitFrame()) << frame;
        }
        store->DeleteKey("before");
        store->SetFloat("f", 0.25f);
        EXPECT_FALSE(store->CommitFrame());
        EXPECT_FALSE(store->Flush());
        // Twelve attempts fail in a row, ten in the loop plus a CommitFrame and a Flush, yet only
        // the first may log; otherwise a locked file would fill the log at one line per frame.
        ASSERT_EQ(capture.Lines().size(), 1u);
        EXPECT_EQ(capture.Lines()[0].channel, log::Channel::Engine);
        EXPECT_EQ(capture.Lines()[0].level, log::Level::Warning);
        EXPECT_TRUE(capture.Contains("prefs.sqlite3"));

        // Values stay readable in memory.
        EXPECT_EQ(store->GetInt("frame"), 9);
        EXPECT_EQ(store->GetString("s3"), "v");
        EXPECT_FALSE(store->HasKey("before"));
        EXPECT_EQ(store->GetFloat("f"), 0.25f);
        EXPECT_GT(store->PendingChanges(), 0u);
    }
    // Nothing of it reached the file.
    EXPECT_EQ(KeyValueStore::Open(dir.Path())->GetInt("before"), 1);

    blocker.reset();  // rolls back and releases the lock
    {
        log::Capture capture;
        // A single successful commit must write everything kept from the failed ones, including
        // the delete of "before".
        EXPECT_TRUE(store->CommitFrame());
        EXPECT_EQ(Problems(capture), 0);
        EXPECT_EQ(store->PendingChanges(), 0u);
    }
    auto reader = KeyValueStore::Open(dir.Path());
    EXPECT_EQ(reader->GetInt("frame", -1), 9);
    for (int frame = 0; frame < 10; ++frame)
        EXPECT_EQ(reader->GetString("s" + std::to_string(frame)), "v");
    EXPECT_FALSE(reader->HasKey("before"));
    EXPECT_EQ(reader->GetFloat("f"), 0.25f);

    // A later run of failures is logged again, once.
    RawDb again(dir.File());
    ASSERT_EQ(again.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    log::Capture capture;
    store->SetInt("frame", 100);
    EXPECT_FALSE(store->CommitFrame());
    store->SetInt("frame", 101);
    EXPECT_FALSE(store->CommitFrame());
    EXPECT_EQ(Problems(capture), 1);
    again.Exec("ROLLBACK");
    EXPECT_TRUE(store->CommitFrame());
    // The count starts afresh with each run of failures: it says 2, for the commits of 100 and
    // 101, and leaves out the twelve failures before the earlier recovery.
    EXPECT_TRUE(capture.Contains("again after 2 failed commits"));
}

// A pending DeleteAll has to outlive the failure along with the later set. If the retry wrote only
// "new", the committed "old" would still be in the file.
TEST(KeyValueStore, DeleteAllSurvivesAFailedCommit) {
    TempDir dir;
    auto store = KeyValueStore::Open(dir.Path());
    store->SetInt("old", 1);
    ASSERT_TRUE(store->CommitFrame());
    {
        RawDb blocker(dir.File());
        ASSERT_EQ(blocker.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);
        log::Capture capture;
        store->DeleteAll();
        store->SetInt("new", 2);
        EXPECT_FALSE(store->CommitFrame());
        blocker.Exec("ROLLBACK");
        EXPECT_TRUE(store->CommitFrame());
    }
    auto reader = KeyValueStore::Open(dir.Path());
    EXPECT_FALSE(reader->HasKey("old"));
    EXPECT_EQ(reader->GetInt("new"), 2);
}

TEST(KeyValueStore, UnusableFolderFallsBackToMemory) {
    TempDir dir;
    const auto notAFolder = dir.Path() / "file";
    test::WriteFile(notAFolder, "I am a file");
    log::Capture capture;
    // A folder cannot be created beneath a regular file, so no database can be opened at this
    // path.
    auto store = KeyValueStore::Open(notAFolder / "prefs");
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(store->Path().empty());
    EXPECT_TRUE(store->SetInt("a", 1));
    EXPECT_EQ(store->GetInt("a"), 1);
    EXPECT_TRUE(store->CommitFrame());
    EXPECT_TRUE(store->Flush());
    store.reset();
    // Still the one line from Open: neither the writes, the commits nor the destructor of a store
    // without a file may report the problem again.
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(test::ReadFile(notAFolder), "I am a file");
}

TEST(KeyValueStore, FileThatCannotBeOpenedIsLeftAloneAndMemoryIsUsed) {
    TempDir dir;
    std::filesystem::create_directory(dir.File());  // a folder where the file should be
    log::Capture capture;
    auto store = KeyValueStore::Open(dir.Path());
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(store->Path().empty());
    EXPECT_TRUE(std::filesystem::is_directory(dir.File()));
    // A path that cannot be opened is not treated as a damaged database, so nothing is renamed to
    // a ".corrupt-" name.
    EXPECT_TRUE(test::FilesContaining(dir.Path(), ".corrupt-").empty());
    store->SetString("a", "b");
    EXPECT_EQ(store->GetString("a"), "b");
}

// The file cannot be created: the store keeps working in memory and says so once. (A
// dangling symlink into a missing folder works even as root, unlike a read-only folder.)
TEST(KeyValueStore, FreshFileThatCannotBeCreatedFallsBackToMemory) {
    TempDir dir;
    // The link itself exists but its target's parent folder does not, so opening the path can
    // neither find a file nor create one.
    std::filesystem::create_symlink(dir.Path() / "missing" / "target.sqlite3", dir.File());
    log::Capture capture;
    auto store = KeyValueStore::Open(dir.Path());
    // ASSERT guards the Lines()[0] reads that follow.
    ASSERT_EQ(capture.Lines().size(), 1u);
    EXPECT_EQ(capture.Lines()[0].channel, log::Channel::Engine);
    EXPECT_TRUE(capture.Contains("memory only")) << capture.Lines()[0].text;
    EXPECT_TRUE(store->Path().empty());
    EXPECT_TRUE(store->SetFloat("f", 0.5f));
    EXPECT_EQ(store->GetFloat("f"), 0.5f);
    EXPECT_TRUE(store->Flush());
    store.reset();
    EXPECT_EQ(capture.Lines().size(), 1u);
}

// Same with a read-only folder (only meaningful when not root, who may write anyway).
TEST(KeyValueStore, ReadOnlyFolderFallsBackToMemory) {
    if (geteuid() == 0) GTEST_SKIP() << "root ignores permissions";
    TempDir dir;
    const auto locked = dir.Path() / "locked";
    std::filesystem::create_directory(locked);
    // Read and execute without write lets the folder be listed and entered, but no file can be
    // created in it.
    std::filesystem::permissions(
        locked, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    log::Capture capture;
    {
        auto store = KeyValueStore::Open(locked);
        EXPECT_TRUE(store->Path().empty());
        store->SetInt("a", 1);
        EXPECT_EQ(store->GetInt("a"), 1);
        EXPECT_TRUE(store->Flush());
    }
    EXPECT_EQ(capture.Lines().size(), 1u);
    // Gives back write permission, without which TempDir's destructor could not delete anything
    // inside this folder.
    std::filesystem::permissions(locked, std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace furrow
