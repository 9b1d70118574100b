#pragma once
// The persistent key-value store behind the game's preferences and save flags.
//
// All reads and writes go to an in-memory map that is loaded in full when the store opens.
// Writes are also kept as pending changes, which CommitFrame() (called once at the end of
// every frame) or Flush() (pause, quit, reset) writes in one SQLite transaction. A frame
// with no writes touches no disk. The file is `<dir>/prefs.sqlite3` in WAL mode with
// synchronous=NORMAL: a committed frame survives the process being killed.
//
// A file that is not a readable store of ours is renamed aside to
// `prefs.sqlite3.corrupt-<timestamp>` (with its -wal/-shm companions), one warning goes to
// the engine log, and the store starts empty. If no file can be used at all, the store keeps
// working in memory and says so once. No operation throws or crashes on a bad file.
//
// Not thread-safe: use a store from one thread (the frame loop's).
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace furrow {

class KeyValueStore {
public:
    using Value = std::variant<int, float, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };

    // Opens or creates `<dir>/prefs.sqlite3`, creating `dir` and its parents if missing.
    // Never returns null.
    static std::unique_ptr<KeyValueStore> Open(const std::filesystem::path& dir);
    // Same semantics without a file.
    static std::unique_ptr<KeyValueStore> InMemory();

    // Flushes pending changes.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // A read of a missing key, or of a key stored with another type, returns the default.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;

    // Keys are arbitrary, case-sensitive byte strings. Setting a key replaces its value and
    // type. Returns true when the value is accepted (always, for a store that could be made).
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Commits the frame's pending changes in one transaction, if there are any. On failure
    // the changes stay pending for the next commit (and in memory); the first failure of a
    // run of failures is logged, the rest are not. Returns false if the commit failed.
    bool CommitFrame();
    // Commits pending changes now, waiting briefly for a lock held by another connection.
    bool Flush();

    // All entries, sorted by key (byte order).
    std::vector<Entry> Entries() const;

    // The file, or empty when the store lives in memory only.
    const std::filesystem::path& Path() const;
    // Number of changes not yet committed to the file (0 for a memory-only store).
    std::size_t PendingChanges() const;

private:
    struct Impl;
    explicit KeyValueStore(std::unique_ptr<Impl> impl);
    bool Set(std::string_view key, Value value);

    std::unique_ptr<Impl> impl_;
};

}  // namespace furrow
