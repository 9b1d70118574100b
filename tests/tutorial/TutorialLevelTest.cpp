// The tutorial in the real level, in process, from prepared saves: which step runs, where its
// pointer shows, what is stored, and that a save further along than a step never waits on it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Engine.h"
#include "game/GameSession.h"
#include "game/farming/Farm.h"
#include "game/farming/FarmPatch.h"
#include "game/farming/Plant.h"
#include "game/flow/LevelManager.h"
#include "support/DriveTimeline.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using furrow::GameSession;

// The level's steps in their order.
const std::vector<std::string> kSteps = {"UnlockFirstFarm", "SeedFirstFarm", "WaterFirstFarm", "HarvestFirstFarm",
                                         "SellResources",   "Upgrade",       "UnlockSecondFarm", "FocusOnThirdFarm",
                                         "Farm1Worker",     "WorkerSilo",    "Farm2Worker",      "Farm3Worker"};

using Entry = std::pair<std::string, std::variant<int, std::string>>;

// Every step up to and including `last` stored as done.
std::vector<Entry> DoneThrough(const std::string& last) {
    std::vector<Entry> done;
    for (const std::string& step : kSteps) {
        done.push_back({"Tutorial_" + step, 0});
        if (step == last) break;
    }
    return done;
}
std::vector<Entry> operator+(std::vector<Entry> a, const std::vector<Entry>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
Entry Cash(int cash) { return {"PlayerInventory", json({{"cash", cash}}).dump()}; }

class TutorialLevelTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("furrow-tutorial-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        session.reset();
        fs::remove_all(dir);
    }

    void Save(const std::vector<Entry>& entries) {
        auto store = furrow::KeyValueStore::Open(dir / "save");
        for (const auto& [key, value] : entries) {
            if (const int* i = std::get_if<int>(&value))
                store->SetInt(key, *i);
            else
                store->SetString(key, std::get<std::string>(value));
        }
        ASSERT_TRUE(store->Flush());
    }
    // Boots into the level; `timeline` is an input file's text (none: no input).
    void Start(const std::string& timeline = "") {
        GameSession::Options options;
        options.contentDir = GameSession::DefaultContentDir();
        options.saveDir = dir / "save";
        if (!timeline.empty()) {
            std::ofstream(dir / "input.json") << timeline;
            options.inputFile = dir / "input.json";
        }
        session = std::make_unique<GameSession>(options);
        WaitForLevel();
    }
    void WaitForLevel() {
        furrow::World& world = session->GetEngine().GetWorld();
        for (int i = 0; i < 600 && (!world.ActiveScene() || world.ActiveScene()->Name() != "level1"); ++i)
            session->RunFrames(1);
        ASSERT_EQ(world.ActiveScene()->Name(), "level1");
    }
    json Dump() const { return json::parse(session->DumpState(-1)); }
    // Runs the frames, calling `look` with the dump after each.
    template <class F>
    void Watch(int frames, F look) {
        for (int i = 0; i < frames; ++i) {
            session->RunFrames(1);
            look(Dump());
        }
    }
    furrow::Farm* Wheat() {
        furrow::Farm* farm = nullptr;
        session->GetEngine().GetWorld().ForEachLoadedObject(true, [&](furrow::GameObject* go) {
            if (go->Name() == "Farm_Wheat") farm = go->GetComponent<furrow::Farm>();
            return !farm;
        });
        return farm;
    }

    fs::path dir;
    std::unique_ptr<GameSession> session;
};

const json* Named(const json& list, const char* member, const std::string& name) {
    for (const json& entry : list)
        if (entry[member] == name) return &entry;
    return nullptr;
}

// Each save is further along than the steps it skips: those end within the first seconds,
// are stored as done and never show their pointer; the step after them is the one that runs.
TEST_F(TutorialLevelTest, ASaveFurtherAlongSkipsTheStepsItIsPastWithoutShowingThem) {
    const std::vector<Entry> allPaid = {{"PaidPricefarm_wheat", 10}, {"PaidPricefarm_carrot", 40},
                                        {"PaidPricefarm_corn", 120}, {"LN", 4}};
    const std::vector<Entry> allWorkers = allPaid + std::vector<Entry>{{"FarmWorkerStationworker_wheat", 120},
                                                                       {"FarmWorkerStationworker_carrot", 180},
                                                                       {"FarmWorkerStationworker_corn", 240},
                                                                       {"HasBoughtWorker_0", 1},
                                                                       Cash(900)};
    struct Case {
        const char* name;
        std::vector<Entry> save;
        std::vector<std::string> skipped;
        const char* runs;  // null: the tutorial is finished
        bool pointer;      // whether the running step shows its pointer by the end
    } cases[] = {
        {"a fresh save", {}, {}, "UnlockFirstFarm", true},
        // Made before the first farm had a pad: its free spot's flag is all it holds.
        {"a save from before the pad", {{"farm_wheat", 1}}, {"UnlockFirstFarm"}, "SeedFirstFarm", true},
        {"a level gained before the pad", {{"LN", 2}, {"PaidPricefarm_carrot", 40}, {"farm_wheat", 1}},
         {"UnlockFirstFarm"}, "SeedFirstFarm", true},
        {"the first upgrade bought, the cash spent",
         DoneThrough("SellResources") + std::vector<Entry>{{"PaidPricefarm_wheat", 10}, {"LN", 2},
                                                           {"IsFirstUpgradeDone", 1}, Cash(50)},
         {"Upgrade"}, "UnlockSecondFarm", true},
        {"the third farm bought before holding the focus cash", DoneThrough("UnlockSecondFarm") + allPaid +
                                                                    std::vector<Entry>{Cash(5000)},
         {"FocusOnThirdFarm"}, "Farm1Worker", true},
        // The silo shows nothing below its 50 items, however the rest of the save stands.
        {"every worker hired, the first picker bought, 49 in the silo",
         DoneThrough("FocusOnThirdFarm") + allWorkers + std::vector<Entry>{{"SiloInventory", R"({"wheat":49})"}},
         {"Farm1Worker"}, "WorkerSilo", false},
        {"the same with 50 in the silo",
         DoneThrough("FocusOnThirdFarm") + allWorkers + std::vector<Entry>{{"SiloInventory", R"({"wheat":50})"}},
         {"Farm1Worker"}, "WorkerSilo", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session.reset();
        fs::remove_all(dir / "save");
        Save(c.save);
        Start();
        const std::set<std::string> skipped(c.skipped.begin(), c.skipped.end());
        bool cameraAway = false;
        json last;
        Watch(60 * 3, [&](const json& d) {
            const json& t = d["tutorial"];
            if (t["step"].is_string() && skipped.count(t["step"])) {
                EXPECT_TRUE(t["target"].is_null()) << t.dump();
            }
            cameraAway |= d["camera"]["target"] != "Vehicle";
            last = d;
        });
        const json& t = last["tutorial"];
        for (const std::string& step : c.skipped) EXPECT_EQ(last["store"].value("Tutorial_" + step, -1), 0) << step;
        if (c.runs) {
            EXPECT_EQ(t["step"], c.runs);
            EXPECT_FALSE(t["finished"].get<bool>());
            EXPECT_EQ(!t["target"].is_null(), c.pointer) << t.dump();
        } else {
            EXPECT_TRUE(t["step"].is_null());
            EXPECT_TRUE(t["finished"].get<bool>());
            EXPECT_EQ(last["store"]["TutorialRunning"], 0);
        }
        EXPECT_FALSE(cameraAway) << "no focus without the step's cash";
        // However old the save, the first farm is never lost; a fresh one has to pay for it.
        const bool fresh = c.save.empty();
        EXPECT_EQ(Named(last["farms"], "name", "Farm_Wheat")->at("unlocked").get<bool>(), !fresh);
        EXPECT_EQ(last["store"]["PaidPricefarm_wheat"], fresh ? 0 : 10);
    }
}

TEST_F(TutorialLevelTest, TheFirstStepPointsAtThePadAndAFinishedTutorialStaysFinishedUntilAFullReset) {
    Start();
    session->RunFrames(3);
    json d = Dump();
    EXPECT_EQ(d["tutorial"]["step"], "UnlockFirstFarm");
    const json* pad = Named(d["unlockers"], "key", "farm_wheat");
    ASSERT_TRUE(pad && d["tutorial"]["target"].is_array());
    EXPECT_NEAR(d["tutorial"]["target"][0].get<double>(), (*pad)["position"][0].get<double>(), 0.01);
    EXPECT_NEAR(d["tutorial"]["target"][2].get<double>(), (*pad)["position"][2].get<double>(), 0.01);

    session.reset();
    Save(DoneThrough("Farm3Worker") + std::vector<Entry>{{"TutorialRunning", 0}, {"PaidPricefarm_wheat", 10}});
    Start();
    session->RunFrames(60);
    d = Dump();
    EXPECT_TRUE(d["tutorial"]["finished"].get<bool>());
    EXPECT_TRUE(d["tutorial"]["step"].is_null());
    // The finished flag alone decides: a step left not done in a finished save never plays.
    session.reset();
    Save(DoneThrough("Farm3Worker") + std::vector<Entry>{{"TutorialRunning", 0}, {"Tutorial_SeedFirstFarm", 1}});
    Start();
    session->RunFrames(60);
    EXPECT_TRUE(Dump()["tutorial"]["step"].is_null()) << "a finished tutorial never starts again";

    // The debug window's reset deletes everything and boots again: the tutorial starts over.
    session->GetEngine().GetWorld().ForEachLoadedObject(true, [&](furrow::GameObject* go) {
        if (auto* resetter = go->GetComponent<furrow::GameResetter>()) resetter->ResetGame();
        return true;
    });
    session->RunFrames(2);
    WaitForLevel();
    session->RunFrames(3);
    d = Dump();
    EXPECT_FALSE(d["tutorial"]["finished"].get<bool>());
    EXPECT_EQ(d["tutorial"]["step"], "UnlockFirstFarm");
}

// A restart in the middle of seeding points at the first patch again; each patch passes the
// pointer on within a frame of reaching 70 %, and the last keeps it until the farm is seeded.
TEST_F(TutorialLevelTest, TheSeedingPointerWalksThePatchesAtSeventyPercent) {
    Save(DoneThrough("UnlockFirstFarm") + std::vector<Entry>{{"PaidPricefarm_wheat", 10}, {"LN", 2}});
    Start();
    session->RunFrames(90);  // the plants come up
    furrow::Farm* farm = Wheat();
    ASSERT_TRUE(farm);
    const auto& patches = farm->Patches();
    ASSERT_EQ(patches.size(), 3u);
    auto targetZ = [&] {
        const json t = Dump()["tutorial"];
        EXPECT_EQ(t["step"], "SeedFirstFarm");
        return t["target"].is_array() ? t["target"][2].get<double>() : -1e9;
    };
    auto seed = [&](furrow::FarmPatch* patch, double share) {
        const auto& plants = patch->Plants();
        ASSERT_FALSE(plants.empty());
        const size_t n = static_cast<size_t>(std::ceil(share * static_cast<double>(plants.size())));
        for (size_t i = 0; i < n; ++i) plants[i]->SetIsSeeded(true);
    };
    auto patchZ = [&](size_t i) { return static_cast<double>(patches[i]->transform()->Position().z); };
    EXPECT_NEAR(targetZ(), patchZ(0), 0.01);
    seed(patches[0], 0.6);
    session->RunFrames(2);
    EXPECT_NEAR(targetZ(), patchZ(0), 0.01) << "below 70 % the pointer stays";
    seed(patches[0], 0.7);
    session->RunFrames(1);
    EXPECT_NEAR(targetZ(), patchZ(1), 0.01);
    seed(patches[1], 0.75);
    seed(patches[2], 0.75);
    session->RunFrames(3);
    EXPECT_NEAR(targetZ(), patchZ(2), 0.01) << "the last patch keeps it";
    EXPECT_EQ(Dump()["store"].value("Tutorial_SeedFirstFarm", -1), -1) << "not done while the farm is empty";
}

// With the focus cash held, the camera shows the third farm for three seconds; steering does
// nothing meanwhile, and a finger lifted during it leaves the vehicle standing afterwards.
TEST_F(TutorialLevelTest, TheThirdFarmFocusTakesTheCameraAndTheSteeringForThreeSeconds) {
    Save(DoneThrough("UnlockSecondFarm") +
         std::vector<Entry>{{"PaidPricefarm_wheat", 10}, {"PaidPricefarm_carrot", 40}, {"LN", 3}, Cash(1000)});
    // Tap to play, then hold a drag up the screen until half way through the focus.
    // The level shows from about 3.6 s of game time, and the focus comes a second later.
    Start(R"({"events": [{"t": 4.2, "type": "down", "x": 270, "y": 380}, {"t": 4.25, "type": "up", "x": 270, "y": 380},
                         {"t": 4.3, "type": "down", "x": 270, "y": 300},
                         {"t": 4.3, "type": "move", "x": 270, "y": 380, "over": 0.2},
                         {"t": 6.0, "type": "up", "x": 270, "y": 380}]})");
    double began = -1, ended = -1;
    double fastestDuringFocus = 0, speedAfter = 0;
    Watch(60 * 8, [&](const json& d) {
        const double t = d["time"].get<double>();
        const bool away = d["camera"]["target"] == "ThirdFarmView";
        if (away && began < 0) began = t;
        if (!away && began >= 0 && ended < 0) ended = t;
        const json& v = d["player"]["velocity"];
        const double speed = std::hypot(v[0].get<double>(), v[2].get<double>());
        if (away) {
            EXPECT_FALSE(d["player"]["inputConnected"].get<bool>()) << "at " << t;
            if (t > began + 0.5) fastestDuringFocus = std::max(fastestDuringFocus, speed);
        }
        if (ended >= 0 && t > ended + 1.0) speedAfter = std::max(speedAfter, speed);
    });
    ASSERT_GT(began, 0);
    ASSERT_GT(ended, began);
    EXPECT_NEAR(ended - began, 3.0, 0.1);
    EXPECT_LT(fastestDuringFocus, 0.3) << "the held drag steers nothing";
    EXPECT_LT(speedAfter, 0.3) << "nothing drives on after the focus";
    const json d = Dump();
    EXPECT_TRUE(d["player"]["inputConnected"].get<bool>());
    EXPECT_EQ(d["store"].value("Tutorial_FocusOnThirdFarm", -1), 0);
    EXPECT_EQ(d["tutorial"]["step"], "Farm1Worker");
}

// At 50 items the silo step points at the silo and a visit that takes the stock ends it; a
// silo emptied below that ends it too, with no pointer. The later workers are hired already,
// so nothing is left after it: the tutorial is finished.
TEST_F(TutorialLevelTest, TheSiloStepEndsWhenTheSiloIsEmptied) {
    const struct {
        int stock;
        bool pointed;
    } cases[] = {{50, true}, {12, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stock);
        session.reset();
        fs::remove_all(dir / "save");
        Save(DoneThrough("FocusOnThirdFarm") +
             std::vector<Entry>{{"PaidPricefarm_wheat", 10}, {"PaidPricefarm_carrot", 40}, {"PaidPricefarm_corn", 120},
                                {"LN", 4}, {"FarmWorkerStationworker_wheat", 120},
                                {"FarmWorkerStationworker_carrot", 180}, {"FarmWorkerStationworker_corn", 240},
                                {"HasBoughtWorker_0", 1}, {"PlayerMaxCapacity", 120},
                                {"SiloInventory", json({{"wheat", c.stock}}).dump()}});
        Start(furrow::testing::DriveTimeline({{3.5, -11.0}, {9.0, -10.0}}).timeline);
        bool pointed = false;
        json last;
        Watch(60 * 16, [&](const json& d) {
            pointed |= d["tutorial"]["step"] == "WorkerSilo" && d["tutorial"]["target"].is_array();
            last = d;
        });
        EXPECT_EQ(pointed, c.pointed);
        EXPECT_EQ(last["store"].value("Tutorial_WorkerSilo", -1), 0);
        EXPECT_TRUE(last["tutorial"]["finished"].get<bool>());
        EXPECT_EQ(last["values"]["PlayerResourceCount"].get<int>(), c.stock) << "the stock came to the vehicle";
    }
}

}  // namespace
