#include "game/RunReport.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/base/OutputFile.h"
#include "engine/content/ContentLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Engine.h"
#include "game/GameSession.h"
#include "game/core/GameResources.h"
#include "game/core/RunStatistics.h"
#include "game/produce/Inventory.h"
#include "game/produce/InventoryItem_Cash.h"
#include "game/produce/PlayerInventory.h"
#include "game/produce/ResourcePickup.h"

namespace furrow {

namespace {

using json = nlohmann::ordered_json;

bool IsCash(const ScriptableInventoryItem* item) { return dynamic_cast<const InventoryItem_Cash*>(item) != nullptr; }

// A member as text for a milestone's name: strings as they are, anything else as JSON.
std::string Text(const json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

// The dump's lists whose members become true once: a pay spot unlocked, a station shown, a
// worker hired, a picker bought.
struct FlagList {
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

RunReport::RunReport(GameSession& session, double sampleEvery)
    : session_(session), sampleEvery_(sampleEvery > 0 ? sampleEvery : 1.0) {}

RunReport::Stock RunReport::Census() const {
    Stock s;
    World& world = session_.GetEngine().GetWorld();
    std::vector<std::string> cashNames;
    for (const auto& asset : session_.Content().Assets())
        if (auto* item = dynamic_cast<const InventoryItem_Cash*>(asset.get())) cashNames.push_back(item->id);
    auto isCashName = [&](const std::string& n) {
        return std::find(cashNames.begin(), cashNames.end(), n) != cashNames.end();
    };
    // Inventories hold their stock whether or not their owner is showing (a picker not yet
    // bought), so inactive ones count too.
    world.ForEachLoadedObject(true, [&](GameObject* go) {
        std::vector<Tamarind::Inventory::Inventory*> inventories;
        go->GetComponents(inventories);
        for (auto* inventory : inventories) {
            const bool player = dynamic_cast<PlayerInventory*>(inventory) != nullptr;
            for (const auto& [name, count] : inventory->InventoryItems()) {
                if (count <= 0) continue;
                if (isCashName(name)) {
                    if (player) s.cash += count;
                } else {
                    (player ? s.produceHeld : s.inCartsAndSilo) += count;
                }
            }
        }
        return true;
    });
    // A pickup is lying from its drop until it is collected or starts to vanish.
    world.ForEachLoadedObject(false, [&](GameObject* go) {
        auto* pickup = go->GetComponent<ResourcePickup>();
        if (pickup && pickup->IsActiveAndEnabled() && !pickup->IsDeactivating() && pickup->value > 0 &&
            !IsCash(pickup->inventoryItem.Get()))
            s.lying += pickup->value;
        return true;
    });
    if (PlayerResourceCount::HasResourceObject()) s.carried = PlayerResourceCount::Value();
    return s;
}

void RunReport::AfterFrame() {
    if (finished_) return;
    const double now = session_.GetEngine().Clock().time;
    if (!started_) {
        // The level shows once the player's inventory is there (loaded from the save).
        if (!session_.GetEngine().GetWorld().FindObjectOfType<PlayerInventory>()) return;
        started_ = true;
        start_ = Census();
        shownAt_ = nextSample_ = now;
    }
    if (now + 1e-9 >= nextSample_) {
        Sample(now);
        while (nextSample_ <= now + 1e-9) nextSample_ += sampleEvery_;
    }
}

void RunReport::Sample(double time) {
    const json dump = json::parse(session_.DumpState(-1));
    // The level settles in its first frames (the unlock report, stations showing what the save
    // unlocked): what it shows by then came with the save. No player acts that fast.
    const bool first = times_.empty() || time <= shownAt_ + 1.0 + 1e-6;
    auto flag = [&](const std::string& kind, const std::string& name, bool now) {
        auto [it, added] = flags_.emplace(kind + "/" + name, now);
        // Something that shows up later already done is a milestone too; at the first look it
        // came with the save.
        if (now && !first && (added || !it->second)) milestones_.push_back({time, kind, name});
        it->second = now;
    };
    // A counter's new value; true when it changed since the last sample.
    auto changed = [&](const std::string& key, const std::string& now) {
        auto [it, added] = values_.emplace(key, now);
        if (added || it->second == now) return false;
        it->second = now;
        return true;
    };
    for (const FlagList& list : kFlagLists) {
        const auto member = dump.find(list.member);
        if (member == dump.end() || !member->is_array()) continue;
        for (const json& entry : *member) {
            if (!entry.is_object() || !entry.contains(list.id)) continue;
            const auto f = entry.find(list.flag);
            if (f != entry.end() && f->is_boolean()) flag(list.kind, Text(entry[list.id]), f->get<bool>());
        }
    }
    // Each level bought: the upgrade indexes are the next level to buy.
    if (const auto up = dump.find("upgrades"); up != dump.end() && up->is_object())
        for (const auto& [key, value] : up->items()) {
            if (!value.is_number_integer() || key.size() <= 5 || key.compare(key.size() - 5, 5, "Index") != 0) continue;
            const std::string row = key.substr(0, key.size() - 5);
            const std::string before = values_.count("upgrade/" + row) ? values_["upgrade/" + row] : value.dump();
            if (changed("upgrade/" + row, value.dump()))
                for (int64_t l = std::stoll(before); l < value.get<int64_t>(); ++l)
                    milestones_.push_back({time, "upgrade", row + " " + std::to_string(l)});
        }
    if (const auto tutorial = dump.find("tutorial"); tutorial != dump.end() && tutorial->is_object()) {
        if (const auto f = tutorial->find("finished"); f != tutorial->end() && f->is_boolean())
            flag("tutorial", "finished", f->get<bool>());
        if (const auto step = tutorial->find("step"); step != tutorial->end() && !step->is_null())
            if (changed("tutorial/step", Text(*step))) milestones_.push_back({time, "tutorial", "step " + Text(*step)});
    }
    const json& values = dump["values"];
    auto value = [&](const char* name) -> int64_t {
        const auto v = values.find(name);
        return v != values.end() && v->is_number() ? v->get<int64_t>() : 0;
    };
    const int64_t level = value("LevelNumber");
    if (changed("level", std::to_string(level)) && !first) milestones_.push_back({time, "level", std::to_string(level)});
    times_.push_back(time);
    cash_.push_back(Census().cash);
    level_.push_back(level);
    carried_.push_back(value("PlayerResourceCount"));
    capacity_.push_back(value("PlayerMaxCapacity"));
}

void RunReport::Finish() {
    if (finished_) return;
    const TimeState& clock = session_.GetEngine().Clock();
    endTime_ = clock.time;
    frames_ = static_cast<int64_t>(clock.frameCount);
    if (started_) {
        if (times_.empty() || times_.back() < endTime_) Sample(endTime_);
        end_ = Census();
    }
    const double firstSale = RunStatistics::Current().firstSaleTime;
    if (firstSale >= 0) milestones_.push_back({firstSale, "sale", "first"});
    std::stable_sort(milestones_.begin(), milestones_.end(),
                     [](const Milestone& a, const Milestone& b) { return a.time < b.time; });
    finished_ = true;
}

void RunReport::AddMilestone(double time, const std::string& kind, const std::string& name) {
    milestones_.push_back({time, kind, name});
    std::stable_sort(milestones_.begin(), milestones_.end(),
                     [](const Milestone& a, const Milestone& b) { return a.time < b.time; });
}

void RunReport::SetCount(const std::string& name, int64_t value) {
    for (auto& [n, v] : counts_)
        if (n == name) {
            v = value;
            return;
        }
    counts_.emplace_back(name, value);
}

std::string RunReport::ToJson() const {
    const RunStatistics::Totals& flow = RunStatistics::Current();
    json out;
    json run = {{"gameTime", endTime_}, {"frames", frames_}};
    for (const auto& [name, value] : counts_) run[name] = value;
    out["run"] = run;
    json milestones = json::array();
    for (const Milestone& m : milestones_) milestones.push_back({{"time", m.time}, {"kind", m.kind}, {"name", m.name}});
    out["milestones"] = milestones;
    // Both sums: what came in against where it went. Cash: start + earned = spent + held.
    const int64_t cashIn = start_.cash + flow.cashEarned, cashOut = flow.cashSpent + end_.cash;
    char text[256];
    std::snprintf(text, sizeof text, "start %lld + earned %lld = spent %lld + held %lld",
                  static_cast<long long>(start_.cash), static_cast<long long>(flow.cashEarned),
                  static_cast<long long>(flow.cashSpent), static_cast<long long>(end_.cash));
    out["cash"] = {{"start", start_.cash},
                   {"earned", flow.cashEarned},
                   {"spent", flow.cashSpent},
                   {"held", end_.cash},
                   {"sum", {{"in", cashIn}, {"out", cashOut}, {"holds", cashIn == cashOut}, {"text", text}}}};
    // Produce: what was there at the start + harvested = sold + lost + paid + held + lying + in
    // carts and silo.
    const int64_t startProduce = start_.produceHeld + start_.lying + start_.inCartsAndSilo;
    const int64_t produceIn = startProduce + flow.produceHarvested;
    const int64_t produceOut = flow.produceSold + flow.produceLost + flow.producePaid + end_.produceHeld + end_.lying +
                               end_.inCartsAndSilo;
    std::snprintf(text, sizeof text,
                  "start %lld + harvested %lld = sold %lld + lost %lld + paid %lld + held %lld + lying %lld + in "
                  "carts and silo %lld",
                  static_cast<long long>(startProduce), static_cast<long long>(flow.produceHarvested),
                  static_cast<long long>(flow.produceSold), static_cast<long long>(flow.produceLost),
                  static_cast<long long>(flow.producePaid), static_cast<long long>(end_.produceHeld),
                  static_cast<long long>(end_.lying), static_cast<long long>(end_.inCartsAndSilo));
    out["produce"] = {{"start", startProduce},
                      {"harvested", flow.produceHarvested},
                      {"sold", flow.produceSold},
                      {"sales", flow.sales},
                      {"lost", flow.produceLost},
                      {"paid", flow.producePaid},
                      {"held", end_.produceHeld},
                      {"carried", end_.carried},
                      {"lying", end_.lying},
                      {"inCartsAndSilo", end_.inCartsAndSilo},
                      {"sum", {{"in", produceIn}, {"out", produceOut}, {"holds", produceIn == produceOut}, {"text", text}}}};
    out["series"] = {{"every", sampleEvery_}, {"time", times_},   {"cash", cash_},
                     {"level", level_},       {"carried", carried_}, {"capacity", capacity_}};
    return out.dump(1) + '\n';
}

bool RunReport::Write(const std::filesystem::path& file, std::string& error) const {
    return WriteOutputFile(file, ToJson(), error);
}

std::string RunReport::MilestoneTable() const {
    std::string out = "milestones (game time):\n";
    char line[256];
    for (const Milestone& m : milestones_) {
        const int t = static_cast<int>(m.time);
        std::snprintf(line, sizeof line, "  %3d:%02d  %-8s %s\n", t / 60, t % 60, m.kind.c_str(), m.name.c_str());
        out += line;
    }
    if (milestones_.empty()) out += "  none\n";
    return out;
}

}  // namespace furrow
