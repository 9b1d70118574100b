/*
 * Keeps the last label of each upgrade button so that the check still works while the page is
 * closed, and stamps the time when the check first holds; a later failed check clears the stamp.
 */
#include "app/autoplay/Completion.h"

namespace furrow::autoplay {

void Completion::Look(const PlayerView& view) {
    if (view.upgrades.pageOpen)
        for (const ButtonView& b : view.upgrades.buttons)
            if (b.name != "close") labels_[b.name] = b.label;
    if (!view.vehicle) return;
    if (!NothingLeftToBuy(view))
        doneSince_.reset();
    else if (!doneSince_)
        doneSince_ = view.time;
}

bool Completion::NothingLeftToBuy(const PlayerView& view) const {
    // No pads in view counts as not done, since the loop below would pass on an empty list.
    if (labels_.empty() || view.pads.empty()) return false;
    for (const auto& [name, label] : labels_)
        if (label != "Maxed" && label != "Sold") return false;
    for (const PadView& p : view.pads)
        if (!p.unlocked) return false;
    for (const WorkerView& w : view.workers)
        if (!w.hired) return false;
    return true;
}

}  // namespace furrow::autoplay
