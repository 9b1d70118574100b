// The game's own player, run through the real executable: it plays from a fresh save through
// the pointer alone, and a seeded run is the same run every time.
#include <gtest/gtest.h>

#include "scenario/ScenarioFiles.h"
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

using furrow::testing::ReadFile;

class AutoplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("furrow-autoplay-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the game headless from a fresh save in `save`; the exit code.
    int Furrow(const std::string& args, const std::string& save = "save") {
        const std::string cmd = std::string(FURROW_BINARY) + " --headless --reset --save-dir " + (dir / save).string() +
                                " " + args + " >" + (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
        const int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::vector<json> Trace(const fs::path& file) {
        std::vector<json> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
        return lines;
    }

    fs::path dir;
};

TEST_F(AutoplayTest, TheBotIsAPlayerOfItsOwnSoAScriptedTimelineBesideItIsAUsageError) {
    std::ofstream(dir / "t.json") << R"({"events": []})";
    EXPECT_EQ(Furrow("--autoplay --input " + (dir / "t.json").string() + " --seconds 1"), 2);
    EXPECT_NE(ReadFile(dir / "err.txt").find("--autoplay"), std::string::npos);
}

TEST_F(AutoplayTest, FromAFreshSaveItTapsStartAndWorksTheFreeFarmThroughAWholeCycle) {
    ASSERT_EQ(Furrow("--autoplay --seed 3 --seconds 70 --trace " + (dir / "trace.jsonl").string()), 0)
        << ReadFile(dir / "err.txt");
    double tapped = -1, seeded = -1, watered = -1, resting = -1;
    int carried = 0;
    for (const json& s : Trace(dir / "trace.jsonl")) {
        if (s["player"].is_null()) continue;
        const double t = s["time"].get<double>();
        if (tapped < 0 && !s["startPanel"]["shown"].get<bool>() && s["player"]["inputConnected"].get<bool>())
            tapped = t;
        const json& wheat = s["farms"][0];
        if (seeded < 0 && wheat["state"] == "seeded") seeded = t;
        if (watered < 0 && wheat["state"] == "watered") watered = t;
        if (resting < 0 && wheat["state"] == "resting") resting = t;
        carried = std::max(carried, s["values"]["PlayerResourceCount"].get<int>());
        ASSERT_LE(carried, s["values"]["PlayerMaxCapacity"].get<int>());
    }
    std::printf("autoplay farming: tapped %.0f s, seeded %.0f s, watered %.0f s, resting %.0f s, carried %d\n", tapped,
                seeded, watered, resting, carried);
    EXPECT_GT(tapped, 0);
    EXPECT_LT(tapped, 6);
    EXPECT_GT(seeded, tapped);
    EXPECT_GT(watered, seeded);
    EXPECT_GT(resting, watered);
    // A player's pace: the first cycle in about a minute.
    EXPECT_LT(resting, 65);
    EXPECT_GE(carried, 15);
}

// Cash per unit of each produce at the sell station, from the level's purchase infos.
std::map<std::string, double> Rewards() {
    const json level = json::parse(ReadFile(fs::path(FURROW_SOURCE_DIR) / "content" / "scenes" / "level1.json"));
    std::map<std::string, double> rewards;
    std::function<void(const json&)> walk = [&](const json& o) {
        for (const json& c : o.value("components", json::array()))
            if (c["type"] == "ResourcePurchaser")
                for (const json& info : c["purchaseInfos"]) {
                    std::string item = info["purchaseItem"].get<std::string>().substr(std::string("asset:Item_").size());
                    std::transform(item.begin(), item.end(), item.begin(), ::tolower);
                    rewards[item] = info.value("rewardCount", 1) / static_cast<double>(info.value("purchaseCount", 1));
                }
        for (const json& child : o.value("children", json::array())) walk(child);
    };
    for (const json& o : level["objects"]) walk(o);
    return rewards;
}

const json* Named(const json& list, const char* member, const std::string& name) {
    for (const json& entry : list)
        if (entry[member] == name) return &entry;
    return nullptr;
}

TEST_F(AutoplayTest, FromAFreshSaveItSellsPaysTheCarrotPadCoinByCoinAndUnlocksTheCarrotFarm) {
    ASSERT_EQ(Furrow("--autoplay --seed 1 --seconds 300 --dump-state " + (dir / "s.json").string() + " --trace " +
                     (dir / "trace.jsonl").string()),
              0)
        << ReadFile(dir / "err.txt");
    const std::map<std::string, double> rewards = Rewards();
    ASSERT_GT(rewards.at("wheat"), 0);

    std::vector<json> trace;
    for (json& s : Trace(dir / "trace.jsonl"))
        if (!s["player"].is_null()) trace.push_back(std::move(s));
    ASSERT_GT(trace.size(), 200u);
    double firstSale = -1, unlocked = -1;
    double earned = 0, sold = 0;
    int paidSteps = 0, lastPaid = 0;
    bool cornOffered = false;
    const std::string paidKey = "PaidPrice" "farm_carrot";
    for (size_t i = 1; i < trace.size(); ++i) {
        const json &a = trace[i - 1], &b = trace[i];
        const double t = b["time"].get<double>();
        SCOPED_TRACE("at " + std::to_string(t) + " s");
        // What the vehicle carries is what its inventory holds in produce.
        int produce = 0;
        for (const auto& [item, count] : b["inventory"].items())
            if (item != "cash") produce += count.get<int>();
        EXPECT_EQ(b["values"]["PlayerResourceCount"].get<int>(), produce);
        // A sale: produce leaves the inventory, and its rewards come in.
        double reward = 0;
        int soldNow = 0;
        for (const auto& [item, count] : b["inventory"].items()) {
            const int fell = a["inventory"].value(item, 0) - count.get<int>();
            if (item == "cash" || fell <= 0) continue;
            soldNow += fell;
            reward += fell * rewards.at(item);
        }
        if (soldNow > 0) {
            if (firstSale < 0) firstSale = t;
            EXPECT_EQ(b["inventory"]["cash"].get<int>() - a["inventory"]["cash"].get<int>(), reward);
            EXPECT_EQ(a["values"]["PlayerResourceCount"].get<int>() - b["values"]["PlayerResourceCount"].get<int>(),
                      soldNow);
            earned += reward;
            sold += soldNow;
        }
        // The pad's paid amount is stored coin by coin as it grows.
        const int paid = b["store"].value(paidKey, 0);
        EXPECT_GE(paid, lastPaid);
        if (paid > lastPaid) ++paidSteps;
        lastPaid = paid;

        const json* carrotPad = Named(b["unlockers"], "key", "farm_carrot");
        const json* cornPad = Named(b["unlockers"], "key", "farm_corn");
        ASSERT_TRUE(carrotPad && cornPad);
        if (unlocked < 0 && (*carrotPad)["unlocked"].get<bool>()) {
            unlocked = t;
            // The level rose once for it (and once for the wheat field's pad before), and is
            // stored; the farm is there with its plants; the pad chained behind takes cash now.
            EXPECT_EQ(b["store"]["LN"], 3);
            EXPECT_EQ(b["values"]["LevelNumber"], 3);
            const json* carrot = Named(b["farms"], "name", "Farm_Carrot");
            ASSERT_TRUE(carrot);
            EXPECT_TRUE((*carrot)["unlocked"].get<bool>());
            EXPECT_EQ(Named(a["unlockers"], "key", "farm_corn")->at("state"), "dormant");
        }
        // Its plants come up one after another over a second or two.
        if (unlocked >= 0 && t >= unlocked + 2.0 && t < unlocked + 3.0) {
            const json* carrot = Named(b["farms"], "name", "Farm_Carrot");
            ASSERT_TRUE(carrot);
            EXPECT_GT((*carrot)["plants"].get<int>(), 0);
        }
        cornOffered |= unlocked >= 0 && (*cornPad)["state"] == "offered";
    }
    std::printf("autoplay economy: first sale %.0f s, carrot farm unlocked %.0f s; sold %.0f for %.0f cash\n",
                firstSale, unlocked, sold, earned);
    EXPECT_GT(firstSale, 0);
    EXPECT_GT(unlocked, firstSale);
    // Paid in more than one step between trace lines.
    EXPECT_GE(paidSteps, 2);
    EXPECT_EQ(lastPaid, 40);
    EXPECT_TRUE(cornOffered);

    // The run may go on to pay later pads: the level is one above the farm first given, plus
    // one for every pad paid off, and each was raised exactly once.
    const json end = json::parse(ReadFile(dir / "s.json"));
    int padsPaid = 0;
    for (const json& u : end["unlockers"]) padsPaid += u["unlocked"].get<bool>() && u["price"].get<int>() > 0;
    EXPECT_GE(padsPaid, 1);
    EXPECT_EQ(end["store"]["LN"], 1 + padsPaid);
    EXPECT_EQ(end["values"]["LevelNumber"], 1 + padsPaid);

    std::ifstream analytics(dir / "save" / "analytics.jsonl");
    int carrotEvents = 0;
    for (std::string line; std::getline(analytics, line);)
        carrotEvents += json::parse(line)["event"] == "FarmUnlocked : farm_carrot";
    EXPECT_EQ(carrotEvents, 1);
}

TEST_F(AutoplayTest, InFifteenMinutesItHiresAWorkerBuysTwoUpgradesThroughThePageAndNeverStandsStill) {
    ASSERT_EQ(Furrow("--autoplay --seed 1 --seconds 900 --trace " + (dir / "trace.jsonl").string()), 0)
        << ReadFile(dir / "err.txt");
    std::vector<json> trace;
    for (json& s : Trace(dir / "trace.jsonl"))
        if (!s["player"].is_null()) trace.push_back(std::move(s));
    ASSERT_GT(trace.size(), 850u);
    double firstWorker = -1, firstUpgrade = -1, pageOpened = -1, still = 0, longestStill = 0;
    int pageOpenings = 0;
    bool pageWasOpen = false;
    for (size_t i = 1; i < trace.size(); ++i) {
        const json &a = trace[i - 1], &b = trace[i];
        const double t = b["time"].get<double>(), dt = t - a["time"].get<double>();
        SCOPED_TRACE("at " + std::to_string(t) + " s");
        for (const json& w : b["workers"])
            if (firstWorker < 0 && w["hired"].get<bool>()) {
                firstWorker = t;
                // Hired by paying its station in full; the sum is saved under its key.
                const json* station = Named(b["stations"], "worker", w["name"].get<std::string>());
                const json* farm = Named(b["farms"], "name", w["farm"].get<std::string>());
                ASSERT_TRUE(station && farm);
                EXPECT_EQ((*station)["paid"], (*station)["price"]);
                EXPECT_EQ(b["store"].value("FarmWorkerStationworker_" + (*farm)["item"].get<std::string>(), 0),
                          (*station)["price"].get<int>());
            }
        const json &ua = a["upgrades"], &ub = b["upgrades"];
        const int bought = ub["capacityIndex"].get<int>() + ub["speedIndex"].get<int>() -
                           ua["capacityIndex"].get<int>() - ua["speedIndex"].get<int>();
        EXPECT_GE(bought, 0);
        if (bought > 0) {
            if (firstUpgrade < 0) firstUpgrade = t;
            // Bought on the page at the upgrade station (opened, tapped and closed may all fall
            // between two trace lines), the price paid from the cash.
            const json* station = Named(b["stations"], "kind", "upgrade");
            ASSERT_TRUE(station);
            auto near = [&](const json& line) {
                const json &p = line["player"]["position"], &q = (*station)["position"];
                return std::hypot(p[0].get<double>() - q[0].get<double>(), p[2].get<double>() - q[2].get<double>()) <
                       (*station)["radius"].get<double>() + 4.0;
            };
            EXPECT_TRUE(ua["pageOpen"].get<bool>() || ub["pageOpen"].get<bool>() || near(a) || near(b));
            EXPECT_LT(b["inventory"]["cash"].get<int>(), a["inventory"]["cash"].get<int>());
        }
        const bool open = ub["pageOpen"].get<bool>();
        if (open && !pageWasOpen) {
            ++pageOpenings;
            pageOpened = t;
        }
        // The page never holds the bot for long: it taps what it can buy, then Close.
        if (open) {
            EXPECT_LT(t - pageOpened, 8.0);
        }
        pageWasOpen = open;
        // Always on the move: the position keeps changing.
        const json &pa = a["player"]["position"], &pb = b["player"]["position"];
        const double moved = std::hypot(pb[0].get<double>() - pa[0].get<double>(), pb[2].get<double>() - pa[2].get<double>());
        still = moved < 0.05 ? still + dt : 0;
        longestStill = std::max(longestStill, still);
    }
    const json& end = trace.back();
    const int upgrades = end["upgrades"]["capacityIndex"].get<int>() + end["upgrades"]["speedIndex"].get<int>() - 2;
    std::printf("autoplay growth: first worker %.0f s, first upgrade %.0f s, %d upgrades, page opened %d times, "
                "longest stand %.0f s\n",
                firstWorker, firstUpgrade, upgrades, pageOpenings, longestStill);
    EXPECT_GT(firstWorker, 0);
    EXPECT_GT(firstUpgrade, 0);
    EXPECT_GE(upgrades, 2);
    EXPECT_FALSE(end["upgrades"]["pageOpen"].get<bool>() && 900 - pageOpened > 8);
    // What it bought is what the save holds.
    EXPECT_EQ(end["store"].value("CapacityUpgradeInndex", 1), end["upgrades"]["capacityIndex"]);
    EXPECT_EQ(end["store"].value("SpeedUpgradeInndex", 1), end["upgrades"]["speedIndex"]);
    EXPECT_LT(longestStill, 60.0);
}

TEST_F(AutoplayTest, TheSameSeedPlaysTheSameGameTwice) {
    const std::string args = "--autoplay --seed 11 --seconds 90 --dump-state ";
    ASSERT_EQ(Furrow(args + (dir / "a.json").string(), "a"), 0) << ReadFile(dir / "err.txt");
    ASSERT_EQ(Furrow(args + (dir / "b.json").string(), "b"), 0) << ReadFile(dir / "err.txt");
    const json a = json::parse(ReadFile(dir / "a.json")), b = json::parse(ReadFile(dir / "b.json"));
    // The dump holds no wall-clock member: all of it must match.
    EXPECT_EQ(a, b);
    // And it played: cash went into the first pad.
    EXPECT_GT(Named(a["unlockers"], "key", "farm_wheat")->at("paid").get<int>(), 0);
}

}  // namespace
