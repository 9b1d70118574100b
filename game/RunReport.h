#pragma once
// The balance report of one run: every milestone with its game time (RunMilestones, from the
// state dump once per sample, and the first sale), the cash and produce that flowed (counted
// where they happen, RunStatistics) held against what is left at the end, and a sample of cash,
// level and carried count every game second. What is already done by the level's first second
// (a saved game) is no milestone.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "game/RunMilestones.h"

namespace furrow {

class GameSession;

class RunReport {
public:
    using Milestone = RunMilestones::Milestone;
    // What is held at one moment.
    struct Stock {
        int64_t cash = 0;            // in the player's inventory (the cash counter)
        int64_t produceHeld = 0;     // produce in the player's inventory
        int64_t carried = 0;         // the carried count (the cart counter)
        int64_t lying = 0;           // produce pickups on the ground or flying to a collector
        int64_t inCartsAndSilo = 0;  // produce in every other inventory (pickers' carts, the silo)
    };

    explicit RunReport(GameSession& session, double sampleEvery = 1.0);

    // After every frame: the stocks when the level first shows, then a sample every
    // `sampleEvery` seconds of game time.
    void AfterFrame();
    // At the end of the run: a last sample and the final stocks.
    void Finish();
    // A figure of the run beside the game's own ("seed", "stalls"), written under "run".
    void SetCount(const std::string& name, int64_t value);
    // A milestone the game itself does not show (the built-in player's "all bought").
    void AddMilestone(double time, const std::string& kind, const std::string& name);

    // The report as JSON text (call Finish first).
    std::string ToJson() const;
    // Written like the state dump (see OutputFile); false with a reason on failure.
    bool Write(const std::filesystem::path& file, std::string& error) const;
    // One line per milestone, in time order, for a terminal.
    std::string MilestoneTable() const;

    const std::vector<Milestone>& Milestones() const { return milestones_.All(); }
    Stock Census() const;

private:
    void Sample(double time);

    GameSession& session_;
    double sampleEvery_;
    double nextSample_ = 0, shownAt_ = 0;
    bool started_ = false, finished_ = false;
    Stock start_, end_;
    RunMilestones milestones_;
    std::vector<double> times_;
    std::vector<int64_t> cash_, level_, carried_, capacity_;
    std::vector<std::pair<std::string, int64_t>> counts_;
    double endTime_ = 0;
    int64_t frames_ = 0;
};

}  // namespace furrow
