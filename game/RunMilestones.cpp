/*
 * Turns successive state dumps into a time-ordered list of milestones by comparing each dump with
 * what was last seen. Look hands yes/no members to Flag and counters to Changed, and both store
 * the value during the baseline too, so that later looks report only what is new. Their findings
 * and those of outside callers go through Add. Members that are absent or of another type are
 * skipped.
 */
#include "game/RunMilestones.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace furrow {

namespace {

using json = nlohmann::json;

// A member as text for a milestone's name: strings as they are, anything else as JSON.
std::string Text(const json& v) {
    return v.is_string() ? v.get<std::string>() : v.dump();
}

// The dump's lists whose members become true once.
struct FlagList {
    // The array in the dump, the field naming an entry, the boolean watched, and the milestone
    // kind to report.
    const char* member;
    const char* id;
    const char* flag;
    const char* kind;
};
constexpr FlagList kFlagLists[] = {
    {"unlockers", "key", "unlocked", "unlock"},
    {"stations", "name", "shown", "station"},
    {"workers", "name", "hired", "worker"},
    {"pickers", "index", "bought", "picker"},
};

}  // namespace

// The last value is stored and not latched: a flag that falls back to false and turns true again
// is reported again.
void RunMilestones::Flag(const std::string& kind, const std::string& name, bool now, double time,
                         bool baseline) {
    // emplace leaves an existing entry alone, so it->second is still the previous value here and
    // `added` marks a first sighting.
    auto [it, added] = flags_.emplace(kind + "/" + name, now);
    // Something that shows up later already done is a milestone too.
    if (now && !baseline && (added || !it->second)) Add(time, kind, name);
    it->second = now;
}

// A first sighting sets `before` to the value itself and returns false, so a counter needs two
// different values before it counts as changed.
bool RunMilestones::Changed(const std::string& key, const std::string& now, std::string& before) {
    auto [it, added] = values_.emplace(key, now);
    before = it->second;
    if (added || it->second == now) return false;
    it->second = now;
    return true;
}

void RunMilestones::Look(const json& dump, double time, bool baseline) {
    if (!dump.is_object()) return;
    for (const FlagList& list : kFlagLists) {
        const auto member = dump.find(list.member);
        if (member == dump.end() || !member->is_array()) continue;
        for (const json& entry : *member) {
            if (!entry.is_object() || !entry.contains(list.id)) continue;
            const auto f = entry.find(list.flag);
            if (f != entry.end() && f->is_boolean())
                Flag(list.kind, Text(entry[list.id]), f->get<bool>(), time, baseline);
        }
    }
    std::string before;
    // Each level bought: an upgrade row's index is the next level to buy.
    if (const auto up = dump.find("upgrades"); up != dump.end() && up->is_object())
        for (const auto& [key, value] : up->items()) {
            // Only names such as "speedIndex" pass, which gives the row "speed"; a bare "Index"
            // has no row name and is skipped.
            if (!value.is_number_integer() || key.size() <= 5 ||
                key.compare(key.size() - 5, 5, "Index") != 0)
                continue;
            const std::string row = key.substr(0, key.size() - 5);
            // Changed comes before the baseline test because it also stores the value; the other
            // way round, the first look after the baseline would compare with nothing.
            if (!Changed("upgrade/" + row, value.dump(), before) || baseline) continue;
            // One milestone per level, even when several were bought between two looks: going from
            // 1 to 3 adds "speed 1" and "speed 2". A value that falls adds none.
            for (long long l = std::stoll(before); l < value.get<long long>(); ++l)
                Add(time, "upgrade", row + " " + std::to_string(l));
        }
    if (const auto tutorial = dump.find("tutorial");
        tutorial != dump.end() && tutorial->is_object()) {
        if (const auto f = tutorial->find("finished"); f != tutorial->end() && f->is_boolean())
            Flag("tutorial", "finished", f->get<bool>(), time, baseline);
        if (const auto step = tutorial->find("step"); step != tutorial->end() && !step->is_null())
            if (Changed("tutorial/step", Text(*step), before) && !baseline)
                Add(time, "tutorial", "step " + Text(*step));
    }
    if (const auto values = dump.find("values"); values != dump.end() && values->is_object())
        if (const auto level = values->find("LevelNumber");
            level != values->end() && level->is_number_integer())
            if (Changed("level", level->dump(), before) && !baseline)
                Add(time, "level", level->dump());
}

// Times may arrive out of order: with 5 and 8 stored, 6 lands between them.
void RunMilestones::Add(double time, const std::string& kind, const std::string& name) {
    // After every milestone at the same time or earlier: equal times keep the order they came in.
    auto at = std::upper_bound(milestones_.begin(), milestones_.end(), time,
                               [](double t, const Milestone& m) { return t < m.time; });
    milestones_.insert(at, Milestone{time, kind, name});
}

}  // namespace furrow
