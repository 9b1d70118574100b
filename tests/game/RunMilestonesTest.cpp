// The run's milestones as read from state dumps: what turns true once, what counts up, and what
// a saved game already had.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/RunMilestones.h"

namespace furrow {
namespace {

using json = nlohmann::json;

std::vector<std::string> Names(const RunMilestones& m) {
    std::vector<std::string> out;
    for (const auto& x : m.All())
        out.push_back(std::to_string(static_cast<int>(x.time)) + " " + x.kind + " " + x.name);
    return out;
}

// A dump with the members the milestones come from; `at` is how far the run has got.
json Dump(int at) {
    return {
        {"values", {{"LevelNumber", at >= 2 ? 2 : 1}}},
        {"unlockers",
         {{{"key", "farm_wheat"}, {"unlocked", true}},
          {{"key", "farm_carrot"}, {"unlocked", at >= 2}}}},
        {"stations",
         {{{"name", "SellStation"}, {"shown", true}},
          {{"name", "UpgradeStation"}, {"shown", at >= 2}}}},
        {"workers", {{{"name", "Worker_Wheat"}, {"hired", at >= 3}}}},
        {"upgrades",
         {{"capacityIndex", at >= 3 ? 4 : 1}, {"speedIndex", 1}, {"pageOpen", at == 3}}},
        {"tutorial",
         {{"finished", at >= 4},
          {"step", at >= 4 ? json(nullptr) : json(at >= 1 ? "Sell" : "Harvest")}}},
    };
}

TEST(RunMilestonesTest,
     EachFlagTurningTrueEachUpgradeLevelEachLevelAndEachTutorialStepOnceInTimeOrder) {
    RunMilestones m;
    m.Look(Dump(0), 4, true);
    for (int at = 1; at <= 4; ++at) m.Look(Dump(at), 10.0 * at, false);
    m.Look(Dump(4), 50, false);  // nothing new: nothing more
    m.Add(5, "sale", "first");
    m.Add(20, "autoplay", "all bought");
    // Picker lists that only later show up in the dump count too.
    json late = Dump(4);
    late["pickers"] = {{{"index", 0}, {"bought", true}}, {{"index", 1}, {"bought", false}}};
    m.Look(late, 60, false);
    EXPECT_EQ(Names(m), (std::vector<std::string>{
                            "5 sale first",
                            "10 tutorial step Sell",
                            "20 unlock farm_carrot",
                            "20 station UpgradeStation",
                            "20 level 2",
                            "20 autoplay all bought",
                            "30 worker Worker_Wheat",
                            "30 upgrade capacity 1",
                            "30 upgrade capacity 2",
                            "30 upgrade capacity 3",
                            "40 tutorial finished",
                            "60 picker 0",
                        }));
}

TEST(RunMilestonesTest, WhatTheSaveAlreadyHadIsNoMilestoneNorIsADumpWithoutTheMembers) {
    RunMilestones m;
    m.Look(Dump(3), 4, true);
    m.Look(Dump(3), 5, true);
    m.Look(json{{"frame", 1}}, 6, false);
    m.Look(json::array(), 7, false);
    m.Look(Dump(3), 8, false);
    EXPECT_TRUE(m.All().empty()) << Names(m).front();
}

}  // namespace
}  // namespace furrow
