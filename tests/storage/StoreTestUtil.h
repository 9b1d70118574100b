#pragma once
// Helpers for the store's tests: a scratch folder, file bytes, raw SQLite access.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace furrow::test {

namespace fs = std::filesystem;

// A fresh folder under the temp dir, removed with everything in it at the end.
class TempDir {
public:
    TempDir() {
        std::string tmpl = (fs::temp_directory_path() / "furrow-store-XXXXXX").string();
        if (mkdtemp(tmpl.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        path_ = tmpl;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const fs::path& Path() const { return path_; }
    fs::path File() const { return path_ / "prefs.sqlite3"; }

private:
    fs::path path_;
};

inline std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Files in dir whose name contains fragment, sorted.
inline std::vector<fs::path> FilesContaining(const fs::path& dir, const std::string& fragment) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(fragment) != std::string::npos)
            out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

// The set-aside store files in dir (not their -wal/-shm/-journal companions), sorted.
inline std::vector<fs::path> SetAsideFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    for (const auto& p : FilesContaining(dir, "prefs.sqlite3.corrupt-")) {
        const std::string name = p.filename().string();
        bool companion = false;
        for (const char* suffix : {"-wal", "-shm", "-journal"})
            companion = companion || name.ends_with(suffix);
        if (!companion) out.push_back(p);
    }
    return out;
}

// A raw connection for making foreign files and obstacles.
class RawDb {
public:
    explicit RawDb(const fs::path& file) {
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << sqlite3_errmsg(db_);
        sqlite3_busy_timeout(db_, 0);
    }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Runs constant SQL (test setup only); returns the SQLite result code.
    int Exec(const char* sql) {
        char* err = nullptr;
        const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
        if (err != nullptr) {
            lastError_ = err;
            sqlite3_free(err);
        }
        return rc;
    }
    const std::string& LastError() const { return lastError_; }
    sqlite3* Handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
    std::string lastError_;
};

}  // namespace furrow::test
