#pragma once
// Whether a player would say there is nothing left to buy: every pay spot paid off, every farm
// worker hired, and every row of the upgrade page, as last seen, reading "Maxed" or "Sold".
// Before the page was ever seen there is still something to buy.
#include <map>
#include <optional>
#include <string>

#include "app/autoplay/PlayerView.h"

namespace furrow::autoplay {

class Completion {
public:
    // At each look: remembers the page's labels, and since when nothing is left.
    void Look(const PlayerView& view);
    bool NothingLeftToBuy(const PlayerView& view) const;
    // The game time from which nothing was left to buy (unset while something is).
    std::optional<double> DoneSince() const { return doneSince_; }

private:
    std::map<std::string, std::string> labels_;  // page button -> its label
    std::optional<double> doneSince_;
};

}  // namespace furrow::autoplay
