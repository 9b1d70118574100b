// Saves, content, timelines, command lines and output names as a hostile tester would make
// them, each run through the real executable: none may crash it, hang it, lock the save into
// memory-only mode, write through a link, or print raw bytes. One table per kind of input.
#include <gtest/gtest.h>

#include "scenario/ScenarioFiles.h"
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

using furrow::testing::Outcome;
using furrow::testing::ReadFile;

// Bytes go out unchanged, and the temporary stream closes at the end of the statement, so the file
// is complete before the game is started on it.
void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Counts newlines, not lines: text that stops without a final newline is one short, so a count of
// 1 also means the message was terminated.
int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// Newline is the one control byte let through; tab, carriage return and escape count as raw. Bytes
// from 0x80 up are not reported, so a stray 0xff passes this check.
bool HasRawControlBytes(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, 0xff would be -1 and compare below 0x20, so the comparison needs
        // the unsigned value.
        const auto b = static_cast<unsigned char>(c);
        return (b < 0x20 && b != '\n') || b == 0x7f;
    });
}

// A store file laid out as the game writes it (or deliberately not), with raw rows.
class SaveFile {
public:
    explicit SaveFile(const fs::path& dir, bool ourShape = true) {
        fs::create_directories(dir);
        EXPECT_EQ(sqlite3_open((dir / "prefs.sqlite3").c_str(), &db_), SQLITE_OK);
        Exec("PRAGMA application_id=1179799383; PRAGMA user_version=1;");
        Exec(ourShape ? "CREATE TABLE kv(key BLOB PRIMARY KEY NOT NULL, type INTEGER NOT NULL "
                        "CHECK(type IN (0, 1, 2)), value NOT NULL CHECK((type = 2) = "
                        "(typeof(value) = 'blob'))) WITHOUT ROWID"
                      : "CREATE TABLE kv(key BLOB, type INTEGER, value)");
    }
    // Closing happens at scope end, and the case functions rely on it: their SaveFile is gone
    // before the game opens the same database.
    ~SaveFile() { sqlite3_close(db_); }
    void Int(const std::string& key, int64_t v) { Row(key, 0, &v, nullptr); }
    // A float is stored as its 32-bit pattern in an integer. Infinity, 0x7f800000, becomes
    // 2139095040; going through uint32_t keeps the patterns of negative floats positive.
    void Float(const std::string& key, float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        int64_t v = bits;
        Row(key, 1, &v, nullptr);
    }
    void String(const std::string& key, const std::string& s) { Row(key, 2, nullptr, &s); }

private:
    void Exec(const char* sql) { EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql; }
    // Callers pass exactly one of i and s; the other is null and picks the binding. Keys and
    // strings are bound as blobs with an explicit length, so bytes that are not UTF-8 and embedded
    // zeros reach the table as given.
    void Row(const std::string& key, int type, const int64_t* i, const std::string* s) {
        sqlite3_stmt* st = nullptr;
        // The fatal assertion leaves Row here on failure, before anything is bound to a null
        // statement.
        ASSERT_EQ(sqlite3_prepare_v2(db_, "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3)", -1, &st, nullptr),
                  SQLITE_OK);
        sqlite3_bind_blob(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 2, type);
        if (i) sqlite3_bind_int64(st, 3, *i);
        else sqlite3_bind_blob(st, 3, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
        // Constraint violations show up at this step: in the game's layout, a duplicate key or a
        // value whose kind does not fit its type fails the test here.
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
    }
    sqlite3* db_ = nullptr;
};

// Gives each table row a scratch folder and runs the game in it. Row() must come first, because
// the other helpers build their paths from the folder it sets. The members are public so that the
// lambdas in the case tables, which are not members, can call them through a reference.
class HostileInputTest : public ::testing::Test {
public:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time in separate
        // processes out of each other's folders.
        root = fs::temp_directory_path() / ("furrow-hostile-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }

    // A fresh folder for one row of a table.
    fs::path Row(const std::string& name) {
        // Sets the member as well as returning the path, so later helper calls refer to this row.
        // An existing folder would be accepted as it is, so names must differ within a test; the
        // loops append the index.
        dir = root / name;
        fs::create_directories(dir);
        return dir;
    }
    // Bounded, so that a run that would never end fails the row instead of the suite.
    Outcome Furrow(const std::string& args, int timeoutSeconds = 120) {
        // The shell splits this string and nothing in it is quoted, so paths and arguments must
        // hold no spaces or shell characters. KILL cannot be caught by a hung run, and the empty
        // stdin keeps the game from waiting on a terminal.
        std::string cmd = "timeout -s KILL " + std::to_string(timeoutSeconds) + " " + FURROW_BINARY + " " + args + " >" +
                          (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string() + " </dev/null";
        int status = std::system(cmd.c_str());
        // A shell that did not exit normally gives -1, which no row expects. The output is copied
        // into the Outcome, so a second run in the same row may overwrite both files without
        // changing the first result.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(dir / "out.txt"), ReadFile(dir / "err.txt")};
    }
    // Runs of one row share this save folder, which is how a second run gets to see what the first
    // one stored. The leading space lets the option strings be joined directly.
    std::string Save() { return " --headless --save-dir " + (dir / "save").string(); }
    std::string Dump() { return " --dump-state " + (dir / "state.json").string(); }
    // Reads the dump of the latest run that was given Dump(). A missing or broken file makes the
    // parse throw, which fails the test.
    json State() { return json::parse(ReadFile(dir / "state.json")); }
    // A copy of the real content to damage.
    fs::path Content() {
        // Each row damages its own copy, so neither the source tree nor the other rows are
        // affected.
        fs::copy(fs::path(FURROW_SOURCE_DIR) / "content", dir / "content", fs::copy_options::recursive);
        return dir / "content";
    }
    // Changes the first match only. A missing match fails the test, so an edit to the real content
    // cannot quietly turn a row into a run on undamaged files. The assertion returns from Replace
    // alone; the caller goes on.
    void Replace(const fs::path& file, const std::string& from, const std::string& to) {
        std::string text = ReadFile(file);
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        WriteFile(file, text);
    }
    // Drops every component of the given type from the boot scene.
    void DropFromBoot(const std::string& type) {
        // Works on the row's copy, so Content() must have been called before.
        const fs::path boot = dir / "content" / "scenes" / "boot.json";
        json scene = json::parse(ReadFile(boot));
        for (auto& object : scene["objects"]) {
            auto& components = object["components"];
            // Walks backwards because erasing shifts the later components down; the indices still
            // to visit stay valid. Testing before the decrement also ends the unsigned loop
            // correctly at zero and on an empty list.
            for (size_t i = components.size(); i-- > 0;)
                if (components[i]["type"] == type) components.erase(i);
        }
        WriteFile(boot, scene.dump(1));
    }

    // The first lasts for the whole test and is removed at its end; the second is the current
    // row's folder inside it.
    fs::path root, dir;
};

// Each row plants a store, runs the game on it once and checks the outcome. A check may run the
// game again on the same save to see whether the recovery lasted.
TEST_F(HostileInputTest, Saves) {
    struct Case {
        const char* name;
        // The folder does not exist yet when this is called; SaveFile creates it.
        std::function<void(const fs::path& save)> make;
        std::function<void(HostileInputTest&, const Outcome&)> check;
    };
    const Case cases[] = {
        {"a table of our name without a primary key is set aside, not kept memory-only",
         [](const fs::path& save) { SaveFile(save, false).Int("LN", 1); },
         [](HostileInputTest& t, const Outcome& r) {
             EXPECT_EQ(r.exitCode, 0);
             EXPECT_EQ(Lines(r.err), 1) << r.err;
             EXPECT_NE(r.err.find(".corrupt-"), std::string::npos) << r.err;
             // The fresh store saves again: a second run opens it silently and sees what the
             // first one wrote (the level reached the unlock spots, which store their flags).
             Outcome again = t.Furrow(t.Save() + t.Dump() + " --frames 2");
             EXPECT_EQ(again.err, "");
             EXPECT_EQ(t.State()["store"]["farm_wheat"], 1);
         }},
        {"keys and strings that are not UTF-8 keep the dump and the trace readable",
         [](const fs::path& save) {
             SaveFile f(save);
             // 0xff and 0xfe never occur in UTF-8. 0xc3 opens a two-byte sequence, but 0x28 is a
             // plain "(" and cannot continue it, so only the first of these two bytes is invalid.
             f.String("bad\xff\xfe key", "\xc3\x28 value");
             f.Int("\x1b[2J\x07", 3);
         },
         [](HostileInputTest& t, const Outcome& r) {
             EXPECT_EQ(r.exitCode, 0) << r.err;
             json state = t.State();
             // Control bytes are valid UTF-8 and JSON escapes them; the rest reads as U+FFFD.
             EXPECT_EQ(state["store"]["\x1b[2J\x07"], 3);
             // EF BF BD is U+FFFD in UTF-8. The key's two bad bytes become one replacement each,
             // while in the value 0xc3 is replaced and the "(" after it survives.
             EXPECT_EQ(state["store"]["bad\xEF\xBF\xBD\xEF\xBF\xBD key"], "\xEF\xBF\xBD( value");
             std::ifstream trace(t.dir / "trace.jsonl");
             int lines = 0;
             for (std::string line; std::getline(trace, line); ++lines) EXPECT_NO_THROW(json::parse(line));
             // Without this, an empty or absent trace would pass, since the loop above would have
             // nothing to parse.
             EXPECT_GE(lines, 1);
         }},
        {"an inventory that is not JSON, with raw bytes: recovered, carried count follows, log escaped",
         [](const fs::path& save) {
             SaveFile f(save);
             f.String("PlayerInventory", "\x1b[31m\xff{not json");
             f.Int("PlayerResourceCount", 7);
         },
         [](HostileInputTest& t, const Outcome& r) {
             EXPECT_EQ(r.exitCode, 0) << r.err;
             // Covers the escape byte of the planted inventory, which would otherwise recolour a
             // terminal; the 0xff beside it is outside what this helper looks for.
             EXPECT_FALSE(HasRawControlBytes(r.err)) << r.err;
             json state = t.State();
             // The stored count of 7 must not outlive the inventory it belonged to: with the wheat
             // back at 0, the count has to be 0 too.
             EXPECT_EQ(state["values"]["PlayerResourceCount"], 0);
             EXPECT_EQ(state["inventory"]["wheat"], 0);
             // The unreadable text is kept under a key of its own instead of being lost.
             EXPECT_TRUE(state["store"].contains("PlayerInventory.corrupt"));
             // And the next run reads its own save without another recovery.
             Outcome again = t.Furrow(t.Save() + t.Dump() + " --seconds 5");
             EXPECT_EQ(again.exitCode, 0);
             EXPECT_EQ(again.err.find("inventory"), std::string::npos) << again.err;
         }},
        {"implausible stored values are read within their ranges",
         [](const fs::path& save) {
             SaveFile f(save);
             f.Int("LN", -5);
             // Has to come back as 7.5, as the capacity of 0 below has to come back as 20; the
             // negative count and the negative wheat both have to read as 0.
             f.Float("PlayerSpeed", std::numeric_limits<float>::infinity());
             f.Int("PlayerMaxCapacity", 0);
             f.Int("PlayerResourceCount", -1000);
             f.String("PlayerInventory", R"({"cash":20,"wheat":-50})");
         },
         [](HostileInputTest& t, const Outcome& r) {
             EXPECT_EQ(r.exitCode, 0) << r.err;
             json state = t.State();
             EXPECT_EQ(state["scene"], "level1");
             EXPECT_EQ(state["values"]["LevelNumber"], 1);
             EXPECT_EQ(state["values"]["PlayerSpeed"], 7.5);
             EXPECT_EQ(state["values"]["PlayerMaxCapacity"], 20);
             EXPECT_EQ(state["values"]["PlayerResourceCount"], 0);
             EXPECT_EQ(state["inventory"]["wheat"], 0);
             // JSON has no number for infinity or NaN, so a position spoiled by the stored
             // infinite speed would not read as one.
             for (const auto& c : state["player"]["position"]) EXPECT_TRUE(c.is_number()) << state["player"];
         }},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        Row("save" + std::to_string(i));
        // The store must be in place before the run. The trace is requested for all rows, though
        // only one of the checks reads it.
        c.make(dir / "save");
        Outcome r = Furrow(Save() + Dump() + " --seconds 5 --trace " + (dir / "trace.jsonl").string());
        c.check(*this, r);
    }
}

// Each row breaks one thing in a copy of the content and expects the game to refuse it with exit
// code 1, a single short line on stderr and no state dump.
TEST_F(HostileInputTest, Content) {
    struct Case {
        const char* name;
        std::function<void(HostileInputTest&, const fs::path& content)> damage;
        // The single line expected on stderr starts with this and contains `contains`.
        std::string starts, contains;
    };
    // Several rows end the expected start at "/assets/" or "/components/" and put the rest of the
    // path in the second string, so the index between them may change with the content.
    const Case cases[] = {
        {"an enum integer outside the kind's values",
         [](HostileInputTest& t, const fs::path& c) {
             t.Replace(c / "assets" / "farming.json", R"("toolType": "Seeder")", R"("toolType": 7)");
         },
         "furrow: content/assets/farming.json: /assets/", "/toolType: unknown value 7"},
        {"an integer the field cannot hold",
         [](HostileInputTest& t, const fs::path& c) {
             // 2147483648 is one more than the largest signed 32-bit integer.
             t.Replace(c / "assets" / "items.json", R"("defaultValue": 20)", R"("defaultValue": 2147483648)");
         },
         "furrow: content/assets/items.json: /assets/0/defaultValue: ", "out of range"},
        {"a pool of ten million",
         [](HostileInputTest& t, const fs::path& c) {
             t.Replace(c / "templates" / "Pickup_Flower0.json", R"("initialPoolSize": 10)",
                       R"("initialPoolSize": 10000000)");
         },
         "furrow: content/templates/Pickup_Flower0.json: /components/", "/initialPoolSize: must be from 0 to 10000"},
        {"children nested two hundred thousand deep",
         [](HostileInputTest&, const fs::path& c) {
             std::string deep;
             // The opened levels are all closed again around an innermost {}, so the file is valid
             // JSON and depth is the only thing to object to.
             for (int i = 0; i < 200000; ++i) deep += R"({"name": "a", "children": [)";
             deep += "{}";
             for (int i = 0; i < 200000; ++i) deep += "]}";
             WriteFile(c / "templates" / "Deep.json", deep);
         },
         "furrow: content/templates/Deep.json: /: ", "nested deeper than"},
        {"a build list of a hundred thousand scenes",
         [](HostileInputTest&, const fs::path& c) {
             json project = json::parse(ReadFile(c / "project.json"));
             // The added name is the same each time, so the length of the list is what the message
             // has to be about.
             for (int i = 0; i < 100000; ++i) project["buildList"].push_back("level1");
             WriteFile(c / "project.json", project.dump());
         },
         "furrow: content/project.json: /buildList: ", "more than"},
        {"a symlink loop in the content folder",
         [](HostileInputTest&, const fs::path& c) { fs::create_symlink("Loop.json", c / "templates" / "Loop.json"); },
         "furrow: content/templates/Loop.json: /: ", "symbolic links"},
        {"a 200 KB name is not echoed whole",
         [](HostileInputTest& t, const fs::path& c) {
             // The doubled backslash writes a JSON escape, not a raw byte: the file stays valid
             // and the name ends in an escape character once parsed. The object's closing brace is
             // not part of the match and stays in place.
             t.Replace(c / "scenes" / "boot.json", R"({"type": "LevelManager")",
                       R"({"type": ")" + std::string(200000, 'X') + "\\u001b\"");
         },
         "furrow: content/scenes/boot.json: /objects/1/components/0/type: unknown type 'XXX", "more bytes"},
        {"a boot scene without its level manager",
         [](HostileInputTest& t, const fs::path&) { t.DropFromBoot("LevelManager"); },
         "furrow: cannot start: the boot scene has no level manager", ""},
        {"a boot scene without its game values",
         [](HostileInputTest& t, const fs::path&) { t.DropFromBoot("GameResourceManager"); },
         "furrow: cannot start: the boot scene has no game values", ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        Row("content" + std::to_string(i));
        c.damage(*this, Content());
        Outcome r = Furrow(Save() + Dump() + " --seconds 10 --content " + (dir / "content").string(), 60);
        EXPECT_EQ(r.exitCode, 1);
        // The cut keeps the test log readable should the game echo the 200,000-byte name after
        // all.
        EXPECT_EQ(Lines(r.err), 1) << r.err.substr(0, 2000);
        // rfind from position 0 can match only at the start, which makes this a prefix test.
        EXPECT_EQ(r.err.rfind(c.starts, 0), 0u) << r.err.substr(0, 2000);
        EXPECT_NE(r.err.find(c.contains), std::string::npos) << r.err.substr(0, 2000);
        // Far below the length of the long name, so a message that repeats it in full fails here.
        EXPECT_LT(r.err.size(), 1500u);
        EXPECT_FALSE(HasRawControlBytes(r.err));
        // The dump is requested on the command line, so its absence shows that the game stopped
        // without writing a state.
        EXPECT_FALSE(fs::exists(dir / "state.json"));
    }
}

TEST_F(HostileInputTest, Timelines) {
    struct Case {
        const char* name;
        std::string file;  // written to timeline.json unless it names a file of its own
        std::string says;
    };
    // 1e999 is beyond the largest double, about 1.8e308, and fails as a number. 1e300 still fits
    // in a double, so those rows need a range check on the field itself. /dev/zero has no end, so
    // reading has to stop at a size limit.
    const Case cases[] = {
        {"a time that overflows a double", R"({"events": [{"t": 1e999, "type": "down", "x": 1, "y": 1}]})",
         "number overflow"},
        {"a position far beyond the screen",
         R"({"events": [{"t": 1, "type": "down", "x": 1e300, "y": 1}]})", "\"x\" is out of range"},
        {"a glide that never ends",
         R"({"events": [{"t": 1, "type": "move", "x": 1, "y": 1, "over": 1e300}]})", "\"over\" is out of range"},
        {"an endless input file", "/dev/zero", "larger than"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        Row("timeline" + std::to_string(i));
        // Text starting with "/dev/" is used as the path itself; anything else is the timeline's
        // JSON, which the next line writes to the row's folder. The device must not be written to.
        fs::path file = c.file.rfind("/dev/", 0) == 0 ? fs::path(c.file) : dir / "timeline.json";
        if (file == dir / "timeline.json") WriteFile(file, c.file);
        Outcome r = Furrow(Save() + " --frames 5 --input " + file.string(), 60);
        // Bad input files and bad options are expected to exit with 2, unlike damaged content,
        // which exits with 1.
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(Lines(r.err), 1) << r.err;
        EXPECT_EQ(r.err.rfind("furrow: " + file.string() + ": ", 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

TEST_F(HostileInputTest, CommandLines) {
    // 99999999999999999999 is about 1e20 and exceeds even an unsigned 64-bit integer, whose limit
    // is about 1.8e19.
    const char* cases[] = {
        "--seconds nan", "--seconds 1e300", "--seconds inf", "--seconds -1",
        "--frames 99999999999999999999", "--frames 1e9", "--trace-every nan",
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i]);
        Row("cli" + std::to_string(i));
        Outcome r = Furrow(Save() + " " + cases[i], 30);
        EXPECT_EQ(r.exitCode, 2);
        // The message has to open with an option's dashes, and the usage text has to appear as
        // well, so lines are not counted here.
        EXPECT_EQ(r.err.rfind("furrow: --", 0), 0u) << r.err;
        EXPECT_NE(r.err.find("Usage"), std::string::npos) << r.err;
    }
}

TEST_F(HostileInputTest, OutputFiles) {
    // Creating device nodes needs root, so the device rows are added only then. Within this test
    // the name hides the fixture's folder of the same name.
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* name;
        std::function<void(const fs::path& dir)> plant;
        std::string option, name_;  // the option and the file name it is given
        int exitCode;
        std::function<void(const fs::path& dir, const Outcome&)> check;
    };
    // Writing through the link would change the file it points to, so the planted text has to be
    // intact after the run.
    auto victimUntouched = [](const fs::path& d, const Outcome&) { EXPECT_EQ(ReadFile(d / "victim"), "precious"); };
    auto plantVictim = [](const fs::path& d) { WriteFile(d / "victim", "precious"); };
    // Builds a plant function for a given link name. The inner lambda copies what it captures
    // because it is called long after linkTo has returned.
    auto linkTo = [plantVictim](const std::string& name) {
        return [plantVictim, name](const fs::path& d) {
            plantVictim(d);
            fs::create_symlink(d / "victim", d / name);
        };
    };
    auto device = [](const char* name, unsigned minor) {
        return [name, minor](const fs::path& d) {
            // On Linux, character devices with major 1 and minor 3 or 7 behave as /dev/null and
            // /dev/full, whatever the node is called.
            ASSERT_EQ(::mknod((d / name).c_str(), S_IFCHR | 0666, makedev(1, minor)), 0) << std::strerror(errno);
        };
    };
    auto stillDevice = [](const char* name) {
        return [name](const fs::path& d, const Outcome& r) {
            // symlink_status does not follow links, so a link put in the node's place would fail
            // as well as a regular file.
            EXPECT_TRUE(fs::is_character_file(fs::symlink_status(d / name))) << r.err;
        };
    };
    std::vector<Case> cases = {
        {"a symlink planted at the old temporary name is left alone", linkTo("state.json.tmp"), "--dump-state",
         "state.json", 0,
         [](const fs::path& d, const Outcome& r) {
             EXPECT_EQ(ReadFile(d / "victim"), "precious") << r.err;
             // This name ends in ".tmp" without a dash, so the search for leftover ".tmp-" files
             // after the run does not mistake it for one.
             EXPECT_TRUE(fs::is_symlink(d / "state.json.tmp"));
             EXPECT_NO_THROW(json::parse(ReadFile(d / "state.json")));
         }},
        {"a dump onto a symlink is refused", linkTo("state.json"), "--dump-state", "state.json", 1, victimUntouched},
        {"a trace onto a symlink is refused", linkTo("trace.jsonl"), "--trace", "trace.jsonl", 1, victimUntouched},
        {"a screenshot onto a symlink is refused", linkTo("shot.png"), "--screenshot", "shot.png", 1,
         victimUntouched},
        {"a directory is not replaced", [](const fs::path& d) { fs::create_directory(d / "state.json"); },
         "--dump-state", "state.json", 1,
         [](const fs::path& d, const Outcome&) { EXPECT_TRUE(fs::is_directory(d / "state.json")); }},
    };
    if (root) {
        // Device nodes of our own, in the scratch folder: never the system's.
        cases.push_back({"a device is written into, not replaced", device("null", 3), "--dump-state", "null", 0,
                         stillDevice("null")});
        cases.push_back({"a trace into a device", device("null", 3), "--trace", "null", 0, stillDevice("null")});
        // The three rows share a name, which is why the trace message in the loop below also
        // prints the option.
        for (const char* option : {"--dump-state", "--trace", "--screenshot"})
            cases.push_back({"a full disk is an error", device("full", 7), option, "full", 1,
                             [](const fs::path& d, const Outcome& r) {
                                 EXPECT_EQ(Lines(r.err), 1) << r.err;
                                 EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
                                 EXPECT_TRUE(fs::is_character_file(fs::symlink_status(d / "full")));
                             }});
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.name) + " (" + c.option + ")");
        fs::path d = Row("out" + std::to_string(i));
        c.plant(d);
        Outcome r = Furrow(Save() + " --frames 70 " + c.option + " " + (d / c.name_).string());
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        if (c.exitCode != 0) {
            // Refusals must be explained in exactly one line; successful runs are not held to
            // silent stderr here.
            EXPECT_EQ(Lines(r.err), 1) << r.err;
        }
        c.check(d, r);
        // No temporary file is left behind, whatever happened.
        for (const auto& e : fs::directory_iterator(d))
            EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
    }

    // A pipe is written into: its reader gets the whole dump.
    fs::path d = Row("pipe");
    // This run does not go through Furrow(), because opening a pipe for writing normally blocks
    // until something opens it for reading, so a reader has to run alongside.
    ASSERT_EQ(::mkfifo((d / "pipe").c_str(), 0600), 0);
    // cat reads in the background while the game writes. The game's exit code is saved before
    // wait, which would replace it, and wait lets cat finish the copy before it is parsed. Both
    // sides have their own time limit, so neither can block for ever if the other fails to open
    // the pipe.
    const std::string cmd = "timeout -s KILL 60 cat " + (d / "pipe").string() + " > " + (d / "read.json").string() + " & " +
                            "timeout -s KILL 60 " + FURROW_BINARY + Save() + " --frames 5 --dump-state " +
                            (d / "pipe").string() + " 2>" + (d / "err.txt").string() + "; rc=$?; wait; exit $rc";
    const int status = std::system(cmd.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0) << ReadFile(d / "err.txt");
    // A dump cut short would not parse, so this also checks that the reader got it to the end.
    EXPECT_NO_THROW(json::parse(ReadFile(d / "read.json")));
    // Replacing the pipe with a regular file would leave the reader without data; it must still be
    // a pipe afterwards.
    EXPECT_TRUE(fs::is_fifo(d / "pipe"));
}

}  // namespace
