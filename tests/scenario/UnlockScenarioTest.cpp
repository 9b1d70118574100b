// Drives the tractor onto the carrot farm's pay spot with scripted drags, on a save that holds
// enough cash, and follows the payment and the unlock through the game's own trace and dump.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/TextMesh.h"
#include "engine/scene/World.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Engine.h"
#include "game/GameSession.h"
#include "game/unlocking/Unlocker.h"
#include "support/DriveTimeline.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Each test gets its own save in a directory named after the process id. The first test goes
// through the real executable by way of Run and Trace; the second runs GameSession in this process
// and in a forked child, on that same save and drive.
class UnlockScenarioTest : public ::testing::Test {
protected:
    // The directories have to exist before the drive file and the store are written into them. The
    // store is local, so this handle is gone before a test opens the save again, and a failed
    // flush ends the test before its body runs.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("furrow-unlock-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "save");
        std::ofstream(dir / "drive.json") << furrow::testing::DriveToCarrotPad().timeline;
        // A save that holds 200 cash, as if earned by selling.
        auto store = furrow::KeyValueStore::Open(dir / "save");
        store->SetString("PlayerInventory", R"({"cash":200})");
        ASSERT_TRUE(store->Flush());
    }
    void TearDown() override { fs::remove_all(dir); }

    // Returns the raw status of std::system, which is 0 only when the command ran and exited with
    // 0. No --reset is passed, so a second call goes on from the save the first one left.
    int Run(double seconds, bool input, const std::string& extra) const {
        const std::string command = std::string(FURROW_BINARY) + " --headless --seed 3 --seconds " +
                                    std::to_string(seconds) + " --save-dir " + (dir / "save").string() +
                                    (input ? " --input " + (dir / "drive.json").string() : "") + " " + extra +
                                    " >/dev/null 2>&1";
        return std::system(command.c_str());
    }
    // Keeps only level1 lines that already list unlockers, so front() is the first state with pay
    // spots to look at. The result can be empty, which callers must check before front() or
    // back(). The exit check is an EXPECT because a fatal ASSERT cannot be used in a function that
    // returns a value.
    std::vector<json> Trace(double seconds, bool input) const {
        EXPECT_EQ(Run(seconds, input, "--trace-every 0.25 --trace " + (dir / "trace.jsonl").string()), 0);
        std::vector<json> states;
        std::ifstream in(dir / "trace.jsonl");
        for (std::string line; std::getline(in, line);) {
            json state = json::parse(line);
            if (state["scene"] == "level1" && !state["unlockers"].empty()) states.push_back(std::move(state));
        }
        return states;
    }
    // The events in file order, or an empty list when there is no file. The log lies in the save
    // directory, so it covers all runs on that save, not just the latest.
    std::vector<std::string> AnalyticsLines() const {
        std::vector<std::string> lines;
        std::ifstream in(dir / "save" / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line)["event"]);
        return lines;
    }

    fs::path dir;
};

// The reference points into the given state and is valid only as long as that state is. An absent
// key throws, which fails the test with the key's name instead of handing back a null to index.
const json& Spot(const json& state, const char* key) {
    for (const json& u : state["unlockers"])
        if (u["key"] == key) return u;
    throw std::runtime_error(std::string("no spot ") + key);
}
const json& FarmOf(const json& state, const char* name) {
    for (const json& f : state["farms"])
        if (f["name"] == name) return f;
    throw std::runtime_error(std::string("no farm ") + name);
}

TEST_F(UnlockScenarioTest, StoppingOnTheCarrotPadPaysCoinByCoinUnlocksTheFarmAndOffersTheCorn) {
    const auto states = Trace(20.0, true);
    ASSERT_FALSE(states.empty());
    EXPECT_EQ(Spot(states.front(), "farm_carrot")["state"], "offered");
    EXPECT_EQ(Spot(states.front(), "farm_corn")["state"], "dormant");

    // Repeats in a row are folded: trace values 0, 0, 5, 5, 20 would be kept as 0, 5, 20. The
    // opening 0 counts as an entry, so four entries mean at least three separate rises.
    std::vector<int> paidSeen;
    bool lookedAtCorn = false, inputOffWhileLooking = true;
    double unlockedAt = -1;
    for (const json& state : states) {
        const int paid = state["store"].value("PaidPricefarm_carrot", 0);
        if (paidSeen.empty() || paid != paidSeen.back()) paidSeen.push_back(paid);
        // Nothing is lost or made between the wallet and the pad.
        EXPECT_EQ(state["inventory"]["cash"].get<int>() + paid, 200) << "at " << state["time"];
        if (state["camera"]["target"] == "Unlock_Farm_Corn") {
            // The input flag starts true and would stay so if the camera never went to the corn,
            // so this one is needed to prove the check ran.
            lookedAtCorn = true;
            inputOffWhileLooking = inputOffWhileLooking && !state["player"]["inputConnected"].get<bool>();
        }
        if (unlockedAt < 0 && Spot(state, "farm_carrot")["unlocked"].get<bool>()) unlockedAt = state["time"];
    }
    // Paid coin by coin: several trace lines between the first coin and the last.
    ASSERT_GE(paidSeen.size(), 4u);
    for (size_t i = 1; i < paidSeen.size(); ++i) EXPECT_GT(paidSeen[i], paidSeen[i - 1]);
    EXPECT_EQ(paidSeen.back(), 40);
    EXPECT_GT(unlockedAt, 0);

    const json& last = states.back();
    EXPECT_EQ(last["values"]["LevelNumber"], 2);
    EXPECT_EQ(last["store"]["LN"], 2);
    EXPECT_EQ(Spot(last, "farm_carrot")["state"], "hidden");
    EXPECT_EQ(Spot(last, "farm_carrot")["remaining"], 0);
    EXPECT_EQ(Spot(last, "farm_corn")["state"], "offered");
    EXPECT_EQ(Spot(last, "farm_corn")["remaining"], 120);
    EXPECT_TRUE(FarmOf(last, "Farm_Carrot")["unlocked"].get<bool>());
    EXPECT_EQ(FarmOf(last, "Farm_Carrot")["plants"], 90);
    EXPECT_TRUE(lookedAtCorn);
    EXPECT_TRUE(inputOffWhileLooking);
    EXPECT_EQ(last["camera"]["target"], "Vehicle");
    EXPECT_TRUE(last["player"]["inputConnected"].get<bool>());
    EXPECT_GT(last["feedback"]["vibrations"].get<int>(), 3) << "a click per coin";
    // A sound with every coin's click, and the unlock's and the level-up's on top.
    const json& first = states.front()["feedback"];
    // Counted from the first kept trace line, so feedback from before it does not weigh in: 10
    // more vibrations call for at least 12 more sounds.
    EXPECT_GE(last["feedback"]["sounds"].get<int>() - first["sounds"].get<int>(),
              last["feedback"]["vibrations"].get<int>() - first["vibrations"].get<int>() + 2);
    EXPECT_EQ(AnalyticsLines(), std::vector<std::string>{"FarmUnlocked : farm_carrot"});

    // The same save again, without input: the farm comes back, nothing is sent or raised.
    const auto again = Trace(8.0, false);
    ASSERT_FALSE(again.empty());
    for (const json& state : again) {
        EXPECT_EQ(state["values"]["LevelNumber"], 2);
        EXPECT_EQ(state["camera"]["target"], "Vehicle");
    }
    EXPECT_EQ(FarmOf(again.back(), "Farm_Carrot")["plants"], 90);
    EXPECT_EQ(Spot(again.back(), "farm_carrot")["state"], "hidden");
    EXPECT_EQ(Spot(again.back(), "farm_corn")["state"], "offered");
    EXPECT_EQ(AnalyticsLines(), std::vector<std::string>{"FarmUnlocked : farm_carrot"});
}

// A run killed outright while the coins fly loses nothing it paid: the next start shows what
// remains on the tag, and the next visit pays exactly the rest.
TEST_F(UnlockScenarioTest, AKilledRunKeepsEveryCoinPaidAndTheNextVisitPaysTheRest) {
    furrow::GameSession::Options options;
    options.contentDir = furrow::GameSession::DefaultContentDir();
    options.saveDir = dir / "save";
    options.inputFile = dir / "drive.json";
    options.seeded = true;
    options.seed = 3;
    const fs::path paidFile = dir / "paid-at-kill";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The session is built only after the fork, so the parent shares no open store with the child.
    // If 10 is not reached within 1800 frames, the child leaves with code 3 and the parent's
    // signal check fails; _exit also keeps it from running on into the rest of the test.
    if (child == 0) {
        furrow::GameSession session(options);
        auto& store = session.GetEngine().Store();
        for (int frame = 0; frame < 60 * 30; ++frame) {
            session.RunFrames(1);
            const int paid = store.GetInt("PaidPricefarm_carrot", 0);
            if (paid >= 10) {
                // The temporary stream closes at the end of this statement, so the amount is in
                // the file before the kill, which runs no destructors and gives the session no
                // chance to save on its way out.
                std::ofstream(paidFile) << paid;
                ::raise(SIGKILL);
            }
        }
        ::_exit(3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
    int paid = 0;
    // If the file is missing, paid stays 0 and the next check stops the test. The upper bound
    // makes sure something is left for the second visit to pay.
    std::ifstream(paidFile) >> paid;
    ASSERT_GT(paid, 0);
    ASSERT_LT(paid, 40);

    furrow::GameSession session(options);
    furrow::World& world = session.GetEngine().GetWorld();
    furrow::Unlocker* carrot = nullptr;
    // The spot is looked for after each frame, for up to 240 frames, since the level is not there
    // at once. The pointer is borrowed from the world and must not outlive the session.
    for (int i = 0; i < 60 * 4 && !carrot; ++i) {
        session.RunFrames(1);
        world.ForEachLoadedObject(true, [&](furrow::GameObject* go) {
            if (auto* u = go->GetComponent<furrow::Unlocker>(); u && u->data.PrefsKey() == "farm_carrot") carrot = u;
            return true;
        });
    }
    ASSERT_NE(carrot, nullptr);
    session.RunFrames(3);
    EXPECT_EQ(carrot->data.PaidPrice(), paid);
    // With 12 paid before the kill, for instance, the tag must read 28.
    EXPECT_EQ(carrot->priceText->GetText(), std::to_string(40 - paid));
    // The same drive again: it pays exactly what remained.
    session.RunFrames(60 * 16);
    EXPECT_TRUE(carrot->IsUnlocked());
    const json state = json::parse(session.DumpState());
    // 200 less the price of 40, summed over both runs: 12 before the kill and 28 after, say. Coins
    // taken from the wallet but not credited to the pad would leave less than 160.
    EXPECT_EQ(state["inventory"]["cash"], 160);
    EXPECT_EQ(state["store"]["PaidPricefarm_carrot"], 40);
    EXPECT_EQ(state["values"]["LevelNumber"], 2);
}

}  // namespace
