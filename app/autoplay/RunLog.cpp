/*
 * Turns successive looks at the game into progress lines, stall lines and a closing summary. Look
 * compares each view with what the last one left behind, so looks must come in time order, and the
 * first one in the level only sets the baseline. Stall just counts and words its line, while
 * Summary reads the gathered totals and changes nothing.
 */
#include "app/autoplay/RunLog.h"

#include <cstdio>
#include <optional>

namespace furrow::autoplay {

std::optional<std::string> RunLog::Look(const PlayerView& view, const Goal& goal) {
    lastTime_ = view.time;
    if (!view.vehicle) return std::nullopt;  // not in the level yet
    // Spending is not subtracted: cash seen as 50, 80, 20 and 40 earns 30 + 20 = 50. A sale and a
    // purchase between the same two looks count only by their net gain.
    if (seen_ && view.cash > lastCash_) {
        // Cash only ever comes from selling.
        cashEarned_ += view.cash - lastCash_;
        if (!firstSale_) firstSale_ = view.time;
    }
    lastCash_ = view.cash;
    for (const PadView& pad : view.pads) {
        // The first sight of a pad stores its state without logging it, so a pad already open in
        // the save is no unlock. After that, a change from locked to unlocked adds an entry.
        auto [it, added] = padUnlocked_.emplace(pad.key, pad.unlocked);
        if (!added && pad.unlocked && !it->second) unlocks_.emplace_back(pad.key, view.time);
        it->second = pad.unlocked;
    }
    int hired = 0;
    for (const WorkerView& w : view.workers) hired += w.hired ? 1 : 0;
    // A worker already hired, or upgrades already bought, at the first look came with the save.
    if (seen_ && hired > 0 && !firstWorker_ && hired > hiredAtStart_) firstWorker_ = view.time;
    // The sum rises whichever of the two is bought. The -1 in lastUpgrades_ marks that there is
    // nothing to compare with yet.
    const int upgrades = view.upgrades.capacityIndex + view.upgrades.speedIndex;
    if (lastUpgrades_ >= 0 && upgrades > lastUpgrades_ && !firstUpgrade_) firstUpgrade_ = view.time;
    lastUpgrades_ = upgrades;
    if (!seen_) hiredAtStart_ = hired;
    seen_ = true;
    // Looks that skip whole minutes give one line, not several: at 185 s with nextMinute_ at 1,
    // the loop below moves it on to 4.
    if (view.time + 1e-6 < 60.0 * nextMinute_) return std::nullopt;
    while (view.time + 1e-6 >= 60.0 * nextMinute_) ++nextMinute_;
    int farms = 0;
    for (const FarmView& f : view.farms) farms += f.unlocked ? 1 : 0;
    char line[320];
    std::snprintf(line, sizeof line,
                  "autoplay %2d:%02d  level %d  cash %d  carried %d / %d  farms unlocked %d  workers %d  "
                  "upgrades capacity %d speed %d  (%s%s%s)",
                  static_cast<int>(view.time) / 60, static_cast<int>(view.time) % 60, view.level, view.cash,
                  view.carried, view.capacity, farms, hired, view.upgrades.capacityIndex - 1,
                  view.upgrades.speedIndex - 1, GoalName(goal.kind), goal.target.empty() ? "" : " ",
                  goal.target.c_str());
    return std::string(line);
}

std::string RunLog::Stall(double time, const char* what, const Goal& goal) {
    ++stalls_;
    char line[256];
    std::snprintf(line, sizeof line, "autoplay %2d:%02d  stall: %s (%s%s%s), recovering", static_cast<int>(time) / 60,
                  static_cast<int>(time) % 60, what, GoalName(goal.kind), goal.target.empty() ? "" : " ",
                  goal.target.c_str());
    return line;
}

std::string RunLog::Summary(long frames, double wallSeconds, int timesStuck) const {
    char buf[256];
    std::string out;
    std::snprintf(buf, sizeof buf, "autoplay summary: %.0f s of game time in %ld frames, %.1f s wall time\n",
                  lastTime_, frames, wallSeconds);
    out += buf;
    // One line for a first time, or the line saying it never came.
    auto first = [&](const std::optional<double>& time, const char* what, const char* never) {
        if (time)
            std::snprintf(buf, sizeof buf, "  first %s at %.1f s\n", what, *time);
        else
            std::snprintf(buf, sizeof buf, "  %s\n", never);
        out += buf;
    };
    first(firstSale_, "sale", "no sale");
    for (const auto& [key, time] : unlocks_) {
        std::snprintf(buf, sizeof buf, "  %s unlocked at %.1f s\n", key.c_str(), time);
        out += buf;
    }
    first(firstWorker_, "worker hired", "no worker hired");
    first(firstUpgrade_, "upgrade bought", "no upgrade bought");
    // This last line has no line break, unlike those before it; the caller adds one.
    std::snprintf(buf, sizeof buf, "  cash earned %ld; stuck %d times; stalls %d", cashEarned_, timesStuck, stalls_);
    out += buf;
    return out;
}

}  // namespace furrow::autoplay
