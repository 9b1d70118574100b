#pragma once
// A bot's run told from its looks at the game: a progress line per game minute and, at the
// end, a summary with the first sale, each unlock, the first worker hired, the first upgrade
// bought and the cash earned. The seed of the
// balance report.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplay/Planner.h"

namespace furrow::autoplay {

class RunLog {
public:
    // At each look; gives the progress line when a new game minute has begun.
    std::optional<std::string> Look(const PlayerView& view, const Goal& goal);
    // A stall the bot noticed and recovers from; gives the line for the run log.
    std::string Stall(double time, const char* what, const Goal& goal);
    int Stalls() const { return stalls_; }
    // `timesStuck`: how often the steering had to free itself (a QA figure).
    std::string Summary(long frames, double wallSeconds, int timesStuck) const;

    std::optional<double> FirstSale() const { return firstSale_; }
    const std::vector<std::pair<std::string, double>>& Unlocks() const { return unlocks_; }
    long CashEarned() const { return cashEarned_; }
    std::optional<double> FirstWorker() const { return firstWorker_; }
    std::optional<double> FirstUpgrade() const { return firstUpgrade_; }

private:
    bool seen_ = false;
    int lastCash_ = 0;
    long cashEarned_ = 0;
    std::optional<double> firstSale_, firstWorker_, firstUpgrade_;
    int lastUpgrades_ = -1, hiredAtStart_ = 0;
    std::map<std::string, bool> padUnlocked_;
    std::vector<std::pair<std::string, double>> unlocks_;
    int nextMinute_ = 1;
    double lastTime_ = 0;
    int stalls_ = 0;
};

}  // namespace furrow::autoplay
