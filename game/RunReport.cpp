/*
 * Follows one run of a session and sets what flowed against what is left. AfterFrame waits for the
 * player's inventory, takes the opening Census and then calls Sample at intervals; Finish takes
 * the last sample and the closing Census and freezes the report. ToJson then combines both stocks
 * with the RunStatistics totals into a cash sum and a produce sum, each marked as holding or not.
 * The output calls change nothing, so they can be repeated.
 */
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
#include "game/core/Pool.h"
#include "game/core/RunStatistics.h"
#include "game/produce/Inventory.h"
#include "game/produce/InventoryItem_Cash.h"
#include "game/produce/PlayerInventory.h"
#include "game/produce/ResourcePickup.h"

namespace furrow {

namespace {

using json = nlohmann::ordered_json;

// A null item gives false, so a pickup without an item is counted as produce.
bool IsCash(const ScriptableInventoryItem* item) {
    return dynamic_cast<const InventoryItem_Cash*>(item) != nullptr;
}

}  // namespace

// An interval of zero or less becomes one second; otherwise the loop in AfterFrame that moves
// nextSample_ past the present would never end.
RunReport::RunReport(GameSession& session, double sampleEvery)
    : session_(session), sampleEvery_(sampleEvery > 0 ? sampleEvery : 1.0) {}

// Counts everything afresh from the world on each call and stores nothing, so it can be taken at
// any moment.
RunReport::Stock RunReport::Census() const {
    Stock s;
    World& world = session_.GetEngine().GetWorld();
    // Inventories are keyed by item name, not by item object, so cash is recognised by comparing
    // names with the ids of the cash items in the content.
    std::vector<std::string> cashNames;
    for (const auto& asset : session_.Content().Assets())
        if (auto* item = dynamic_cast<const InventoryItem_Cash*>(asset.get()))
            cashNames.push_back(item->id);
    auto isCashName = [&](const std::string& n) {
        return std::find(cashNames.begin(), cashNames.end(), n) != cashNames.end();
    };
    // Inventories hold their stock whether or not their owner is showing (a picker not yet
    // bought), so inactive ones count too.
    Pool::ForEachObjectInPlay(world, [&](GameObject* go) {
        std::vector<Tamarind::Inventory::Inventory*> inventories;
        go->GetComponents(inventories);
        for (auto* inventory : inventories) {
            const bool player = dynamic_cast<PlayerInventory*>(inventory) != nullptr;
            for (const auto& [name, count] : inventory->InventoryItems()) {
                if (count <= 0) continue;
                if (isCashName(name)) {
                    // Cash in other inventories is left out, as the cash sum covers only the
                    // player's.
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
        if (pickup && pickup->IsActiveAndEnabled() && !pickup->IsDeactivating() &&
            pickup->value > 0 && !IsCash(pickup->inventoryItem.Get()))
            s.lying += pickup->value;
        return true;
    });
    // Without a resource object the count stays 0. It is reported for comparison only; the produce
    // sum uses produceHeld.
    if (PlayerResourceCount::HasResourceObject()) s.carried = PlayerResourceCount::Value();
    return s;
}

// Call once per frame, after the frame has run. Nothing is recorded before the level shows or
// after Finish.
void RunReport::AfterFrame() {
    if (finished_) return;
    const double now = session_.GetEngine().Clock().time;
    if (!started_) {
        // The level shows once the player's inventory is there (loaded from the save).
        if (!session_.GetEngine().GetWorld().FindObjectOfType<PlayerInventory>()) return;
        started_ = true;
        start_ = Census();
        // Making the next sample due now puts the first one in this same frame, beside the opening
        // stocks.
        shownAt_ = nextSample_ = now;
    }
    // The small margin keeps rounding in the added-up times from pushing a sample to the next
    // frame. A long frame gives one sample, not several: due at 3 with an interval of 1 and the
    // clock at 5.2, it samples once and is next due at 6.
    if (now + 1e-9 >= nextSample_) {
        Sample(now);
        while (nextSample_ <= now + 1e-9) nextSample_ += sampleEvery_;
    }
}

// Adds one entry to each series, so that equal indexes belong to the same moment.
void RunReport::Sample(double time) {
    const nlohmann::json dump = nlohmann::json::parse(session_.DumpState(-1));
    // The level settles in its first frames (the unlock report, stations showing what the save
    // unlocked): what it shows by then came with the save. No player acts that fast.
    milestones_.Look(dump, time, times_.empty() || time <= shownAt_ + 1.0 + 1e-6);
    const nlohmann::json& values = dump["values"];
    // A missing or non-numeric value reads as 0, which keeps the series equally long.
    auto value = [&](const char* name) -> int64_t {
        const auto v = values.find(name);
        return v != values.end() && v->is_number() ? v->get<int64_t>() : 0;
    };
    // Must follow the milestone look above, which takes an empty times_ as the sign of the first
    // sample.
    times_.push_back(time);
    cash_.push_back(Census().cash);
    level_.push_back(value("LevelNumber"));
    carried_.push_back(value("PlayerResourceCount"));
    capacity_.push_back(value("PlayerMaxCapacity"));
}

// Safe to call twice, as the second call returns at once. If the level never showed, there are no
// samples and both stocks stay zero.
void RunReport::Finish() {
    if (finished_) return;
    const TimeState& clock = session_.GetEngine().Clock();
    endTime_ = clock.time;
    frames_ = static_cast<int64_t>(clock.frameCount);
    if (started_) {
        // Only when the clock has moved on since the last sample: after one at 60.0, an end at
        // 60.4 adds another, while an end at 60.0 adds no duplicate.
        if (times_.empty() || times_.back() < endTime_) Sample(endTime_);
        end_ = Census();
    }
    // A negative time means that nothing was sold; 0 is a valid time. The sale is added last but
    // sorted into its place by Add.
    const double firstSale = RunStatistics::Current().firstSaleTime;
    if (firstSale >= 0) milestones_.Add(firstSale, "sale", "first");
    finished_ = true;
}

void RunReport::AddMilestone(double time, const std::string& kind, const std::string& name) {
    milestones_.Add(time, kind, name);
}

// Setting a name again replaces its value in place; new names keep the order in which they were
// first set.
void RunReport::SetCount(const std::string& name, int64_t value) {
    for (auto& [n, v] : counts_)
        if (n == name) {
            v = value;
            return;
        }
    counts_.emplace_back(name, value);
}

std::string RunReport::ToJson() const {
    // These totals are read now, while end_ was fixed in Finish, so the game must not run on
    // between the two or the sums no longer describe the same moment.
    const RunStatistics::Totals& flow = RunStatistics::Current();
    json out;
    json run = {{"gameTime", endTime_}, {"frames", frames_}};
    // A count named "gameTime" or "frames" would replace the figure above.
    for (const auto& [name, value] : counts_) run[name] = value;
    out["run"] = run;
    json milestones = json::array();
    for (const Milestone& m : milestones_.All())
        milestones.push_back({{"time", m.time}, {"kind", m.kind}, {"name", m.name}});
    out["milestones"] = milestones;
    // Both sums: what came in against where it went. Cash: start + earned = spent + held.
    const int64_t cashIn = start_.cash + flow.cashEarned, cashOut = flow.cashSpent + end_.cash;
    char text[256];
    std::snprintf(text, sizeof text, "start %lld + earned %lld = spent %lld + held %lld",
                  static_cast<long long>(start_.cash), static_cast<long long>(flow.cashEarned),
                  static_cast<long long>(flow.cashSpent), static_cast<long long>(end_.cash));
    // With start 50, earned 200, spent 180 and held 70, both sides are 250 and "holds" is true.
    out["cash"] = {
        {"start", start_.cash},
        {"earned", flow.cashEarned},
        {"spent", flow.cashSpent},
        {"held", end_.cash},
        {"sum", {{"in", cashIn}, {"out", cashOut}, {"holds", cashIn == cashOut}, {"text", text}}}};
    // Produce: what was there at the start + harvested = sold + lost + paid + held + lying + in
    // carts and silo.
    const int64_t startProduce = start_.produceHeld + start_.lying + start_.inCartsAndSilo;
    const int64_t produceIn = startProduce + flow.produceHarvested;
    // For example, start 10 + harvested 90 is 100 in; sold 60 + lost 5 + paid 10 + held 15 + lying
    // 4 + carts and silo 6 is 100 out.
    const int64_t produceOut = flow.produceSold + flow.produceLost + flow.producePaid +
                               end_.produceHeld + end_.lying + end_.inCartsAndSilo;
    // The buffer can be reused because the cash object already holds its own copy of the text.
    std::snprintf(
        text, sizeof text,
        "start %lld + harvested %lld = sold %lld + lost %lld + paid %lld + held %lld + lying %lld "
        "+ in "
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
                      {"sum",
                       {{"in", produceIn},
                        {"out", produceOut},
                        {"holds", produceIn == produceOut},
                        {"text", text}}}};
    out["series"] = {{"every", sampleEvery_}, {"time", times_},      {"cash", cash_},
                     {"level", level_},       {"carried", carried_}, {"capacity", capacity_}};
    return out.dump(1) + '\n';
}

bool RunReport::Write(const std::filesystem::path& file, std::string& error) const {
    return WriteOutputFile(file, ToJson(), error);
}

std::string RunReport::MilestoneTable() const {
    std::string out = "milestones (game time):\n";
    char line[256];
    for (const Milestone& m : milestones_.All()) {
        // Fractions are cut off and minutes do not roll over into hours: 125.9 shows as 2:05 and
        // 3725 as 62:05.
        const int t = static_cast<int>(m.time);
        std::snprintf(line, sizeof line, "  %3d:%02d  %-8s %s\n", t / 60, t % 60, m.kind.c_str(),
                      m.name.c_str());
        out += line;
    }
    if (milestones_.All().empty()) out += "  none\n";
    return out;
}

}  // namespace furrow
