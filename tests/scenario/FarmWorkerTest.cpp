// Hiring the wheat farm's worker as a player would, seen through the state dump only: drive
// onto its station with cash, drive away, and watch the farm cycle by itself. The price is paid
// over several visits, and what was paid survives a restart and a SIGKILL.
#include <gtest/gtest.h>

#include "scenario/DriveTimeline.h"
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Where the wheat worker's station is and what it asks (the level's content).
constexpr double kStationX = -8.5, kStationZ = 0.0;
constexpr const char* kStationKey = "FarmWorkerStationworker_wheat";

using furrow::testing::Drive;

class FarmWorkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("furrow-worker-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path Save() const { return dir / "save"; }
    std::string Command(double seconds, const std::string& timeline, const std::string& extra) const {
        std::string cmd = std::string(FURROW_BINARY) + " --headless --seed 5 --seconds " +
                          std::to_string(seconds) + " --save-dir " + Save().string();
        if (!timeline.empty()) {
            std::ofstream(dir / "input.json") << timeline;
            cmd += " --input " + (dir / "input.json").string();
        }
        return cmd + " " + extra;
    }
    json Run(double seconds, const std::string& timeline = "") {
        const fs::path out = dir / "state.json";
        fs::remove(out);
        EXPECT_EQ(std::system((Command(seconds, timeline, "--dump-state " + out.string()) +
                               " >/dev/null 2>&1")
                                  .c_str()),
                  0);
        std::ifstream in(out);
        std::stringstream s;
        s << in.rdbuf();
        return json::parse(s.str());
    }
    std::vector<json> Trace(double seconds, const std::string& timeline) {
        const fs::path out = dir / "trace.jsonl";
        EXPECT_EQ(std::system((Command(seconds, timeline, "--trace " + out.string()) +
                               " >/dev/null 2>&1")
                                  .c_str()),
                  0);
        std::vector<json> states;
        std::ifstream in(out);
        for (std::string line; std::getline(in, line);) {
            json state = json::parse(line);
            if (state["scene"] == "level1" && !state["workers"].empty()) states.push_back(std::move(state));
        }
        return states;
    }
    // Cash in the save, as if earned by selling, at level 2 (the wheat field's pad and the
    // carrot field bought), from which the wheat worker's station takes payment.
    void SetCash(int cash) {
        auto store = furrow::KeyValueStore::Open(Save());
        store->SetInt("LN", 2);
        store->SetInt("PaidPricefarm_carrot", 40);
        store->SetInt("PaidPricefarm_wheat", 10);
        json inventory = json::object();
        if (store->HasKey("PlayerInventory")) inventory = json::parse(store->GetString("PlayerInventory"));
        inventory["cash"] = cash;
        store->SetString("PlayerInventory", inventory.dump());
        store->Flush();
    }

    static const json& WheatWorker(const json& state) {
        for (const json& w : state["workers"])
            if (w["farm"] == "Farm_Wheat") return w;
        static const json none;
        return none;
    }
    static const json& WheatStation(const json& state) {
        for (const json& s : state["stations"])
            if (s["kind"] == "farmWorker" && s["worker"] == "Worker_Wheat") return s;
        static const json none;
        return none;
    }
    static int Cash(const json& state) { return state["inventory"]["cash"].get<int>(); }
    // -1 before the level's stations are in.
    static int Paid(const json& state) {
        const json& station = WheatStation(state);
        return station.is_null() ? -1 : station["paid"].get<int>();
    }

    fs::path dir;
};

TEST_F(FarmWorkerTest, HiredWithCashOnItsStationTheWorkerCyclesTheFarmWhileThePlayerIsAway) {
    const int price = WheatStation(Run(4.5))["price"].get<int>();  // a first start
    ASSERT_GT(price, 0);
    SetCash(price + 15);

    Drive drive;
    drive.To(5.0, kStationX, kStationZ).To(16.0, 3.0, -12.0);
    const std::vector<json> states = Trace(130.0, drive.Json());
    ASSERT_FALSE(states.empty());
    const json& last = states.back();
    EXPECT_TRUE(WheatWorker(last)["hired"].get<bool>());
    EXPECT_EQ(Paid(last), price);
    EXPECT_EQ(Cash(last), 15);

    // From the time the player has driven off: the farm's states in the order seen, the
    // worker's tool in each, and how far the tractor ever was from the farm.
    std::vector<std::string> farmStates;
    double nearest = 1e9;
    double hiredAt = -1;
    for (const json& s : states) {
        if (hiredAt < 0 && WheatWorker(s)["hired"].get<bool>()) hiredAt = s["time"].get<double>();
        if (s["time"].get<double>() < 19.0) continue;
        const json& farm = s["farms"][0];
        ASSERT_EQ(farm["name"], "Farm_Wheat");
        const std::string state = farm["state"];
        if (farmStates.empty() || farmStates.back() != state) farmStates.push_back(state);
        const json& p = s["player"]["position"];
        const json& c = farm["center"];
        nearest = std::min(nearest, std::hypot(p[0].get<double>() - c[0].get<double>(),
                                               p[2].get<double>() - c[2].get<double>()));
        const json& w = WheatWorker(s);
        static const std::map<std::string, std::string> kToolFor = {
            {"seeding", "seeder"}, {"watering", "waterer"}, {"harvesting", "harvester"}};
        if (kToolFor.count(w["state"])) {
            EXPECT_EQ(w["tool"], kToolFor.at(w["state"]));
        }
    }
    EXPECT_GT(hiredAt, 4.0);
    EXPECT_LT(hiredAt, 16.0);
    EXPECT_GT(nearest, 12.0) << "the tractor stayed away from the farm";
    // Two whole cycles, each back to empty and seeded again by the worker alone.
    const std::vector<std::string> cycle = {"empty", "seeded", "watered", "resting"};
    ASSERT_GE(farmStates.size(), 9u);
    const size_t offset = std::find(cycle.begin(), cycle.end(), farmStates[0]) - cycle.begin();
    for (size_t i = 0; i < farmStates.size(); ++i)
        EXPECT_EQ(farmStates[i], cycle[(i + offset) % 4]) << i;
    // Its produce lay on the farm for someone else to collect.
    bool produceLay = false;
    for (const json& s : states) produceLay |= s["farms"][0]["pickupsOnFarm"].get<int>() > 0;
    EXPECT_TRUE(produceLay);
    // While the farm rests, the worker idles or waits at its spot.
    for (const json& s : states)
        if (s["time"].get<double>() > 19.0 && s["farms"][0]["state"] == "resting") {
            EXPECT_TRUE(WheatWorker(s)["state"] == "idle" || WheatWorker(s)["state"] == "disabled");
        }
}

TEST_F(FarmWorkerTest, ThePriceIsPaidOverVisitsSurvivesARestartAndAKillAndIsNeverPaidTwice) {
    const int price = WheatStation(Run(4.5))["price"].get<int>();  // a first start
    ASSERT_GT(price, 30);
    Drive visit;
    visit.To(5.0, kStationX, kStationZ).To(14.0, 3.0, -12.0);

    // First visit: all the cash there is goes in, and the worker is not hired yet.
    const int first = price / 3;
    SetCash(first);
    json state = Run(16.0, visit.Json());
    EXPECT_EQ(Paid(state), first);
    EXPECT_EQ(Cash(state), 0);
    EXPECT_FALSE(WheatWorker(state)["hired"].get<bool>());
    EXPECT_EQ(state["store"][kStationKey], first);
    // A restart reads the same sum and the worker still waits.
    state = Run(4.5);
    EXPECT_EQ(Paid(state), first);
    EXPECT_EQ(WheatWorker(state)["state"], "disabled");

    // Second visit, killed while paying: whatever was paid is paid exactly once.
    const int total = first + price;
    SetCash(price);
    {
        const fs::path trace = dir / "kill.jsonl";
        std::ofstream(dir / "input.json") << visit.Json();
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const std::string cmd = Command(30.0, visit.Json(), "--trace-every 0.05 --trace " +
                                                                    trace.string()) +
                                    " >/dev/null 2>&1";
            execl("/bin/sh", "sh", "-c", ("exec " + cmd).c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        // Killed as soon as a coin of this visit shows in the trace (or checked as it ended).
        bool paying = false, exited = false;
        int status = 0;
        while (!paying && !exited) {
            std::ifstream in(trace);
            for (std::string line; std::getline(in, line);) {
                // The last line may still be being written.
                const json s = json::parse(line, nullptr, false);
                if (s.is_discarded() || s["scene"] != "level1") continue;
                if (Paid(s) > first) paying = true;
            }
            if (!paying) {
                exited = waitpid(child, &status, WNOHANG) == child;
                usleep(500);
            }
        }
        if (!exited) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
        }
        EXPECT_TRUE(paying);
    }
    state = Run(4.5);
    const int paid = Paid(state);
    EXPECT_GT(paid, first);
    EXPECT_LE(paid, price);
    EXPECT_EQ(paid + Cash(state), total) << "a coin was lost or counted twice";

    // Third visit completes the price: hired at once, and the rest of the cash stays.
    state = Run(16.0, visit.Json());
    EXPECT_EQ(Paid(state), price);
    EXPECT_EQ(Cash(state), total - price);
    EXPECT_TRUE(WheatWorker(state)["hired"].get<bool>());
    EXPECT_NE(WheatWorker(state)["state"], "disabled");

    // Every later start hires it again without a coin, and a visit with cash pays nothing.
    SetCash(500);
    state = Run(16.0, visit.Json());
    EXPECT_TRUE(WheatWorker(state)["hired"].get<bool>());
    EXPECT_EQ(Paid(state), price);
    EXPECT_EQ(Cash(state), 500);
}

}  // namespace
