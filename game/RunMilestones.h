#pragma once
// The milestones of a run, read from its state dumps: each pay spot unlocked, station shown,
// farm worker hired and picker bought, each upgrade level bought, each level reached and each
// tutorial step. Only the dump's members are read, so whatever a new list there adds to the
// game shows up without a change here.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace furrow {

class RunMilestones {
public:
    struct Milestone {
        double time = 0;
        std::string kind, name;
    };

    // One dump at game time `time`, later than the last. With `baseline`, what it shows came
    // before the run (a saved game, the level settling) and is no milestone.
    void Look(const nlohmann::json& dump, double time, bool baseline);
    // One the dump does not show (the first sale, the bot's "all bought"); kept in time order.
    void Add(double time, const std::string& kind, const std::string& name);

    const std::vector<Milestone>& All() const { return milestones_; }

private:
    void Flag(const std::string& kind, const std::string& name, bool now, double time,
              bool baseline);
    // A counter's new value as text; true when it differs from the last one seen.
    bool Changed(const std::string& key, const std::string& now, std::string& before);

    std::vector<Milestone> milestones_;
    std::map<std::string, bool> flags_;          // "kind/name" -> last seen
    std::map<std::string, std::string> values_;  // counter -> last seen
};

}  // namespace furrow
