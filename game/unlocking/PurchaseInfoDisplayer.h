#pragma once
// One line of a purchaser's board: the produce and how many make a bundle, the reward and how
// much a bundle pays.
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/unlocking/ResourcePurchaser.h"

namespace furrow {

class PurchaseInfoDisplayer : public Component {
public:
    void SetData(const ResourcePurchaser::PurchaseInfo& info);

    // Editor values.
    Ref<Image> purchaseItemIcon;
    Ref<Text> purchaseItemCountText;
    Ref<Image> rewardItemIcon;
    Ref<Text> rewardItemCountText;
};

}  // namespace furrow
