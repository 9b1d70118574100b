/*
 * Copies one purchase entry onto two icons and two counts, skipping a widget that is not set.
 */
#include "game/unlocking/PurchaseInfoDisplayer.h"

#include "engine/math/Numbers.h"

namespace furrow {

void PurchaseInfoDisplayer::SetData(const ResourcePurchaser::PurchaseInfo& info) {
    // An entry without an item leaves the icon's previous sprite in place, though its count is
    // still written.
    if (Image* icon = purchaseItemIcon.Get(); icon && info.PurchaseItem())
        icon->SetSprite(info.PurchaseItem()->Icon());
    if (Text* text = purchaseItemCountText.Get()) text->SetText(FormatInt(info.PurchaseCount()));
    if (Image* icon = rewardItemIcon.Get(); icon && info.RewardItem())
        icon->SetSprite(info.RewardItem()->Icon());
    if (Text* text = rewardItemCountText.Get()) text->SetText(FormatInt(info.RewardCount()));
}

}  // namespace furrow
