// The shipped level's sell station, from the real content.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Engine.h"
#include "engine/ui/Text.h"
#include "game/GameSession.h"
#include "game/core/GameResources.h"
#include "game/produce/InventoryItemProvider.h"
#include "game/produce/PlayerInventory.h"
#include "game/stations/SellStation.h"
#include "game/stations/SellStationActivator.h"
#include "game/unlocking/PurchaseInfoDisplayer.h"
#include "game/unlocking/ResourcePurchaserDisplayer.h"
#include "game/unlocking/Unlocker.h"

namespace furrow {
namespace {

// Boots a whole session on the default content and reads the live objects, so a change to the
// level's data alone can make it fail.
TEST(SellStationContentTest, BuysEveryProduceKindAndOneLoadOfWheatPaysForTheCarrotField) {
    GameSession::Options options;
    options.contentDir = GameSession::DefaultContentDir();
    GameSession session(options);
    World& world = session.GetEngine().GetWorld();
    // Runs one frame at a time and stops as soon as the level is active. The limit of 900 frames
    // turns a level that never loads into a failed assertion instead of an endless loop.
    for (int i = 0; i < 900 && world.ActiveScene()->Name() != "level1"; ++i) session.RunFrames(1);
    ASSERT_EQ(world.ActiveScene()->Name(), "level1");
    session.RunFrames(2);

    auto* activator = world.FindObjectOfType<SellStationActivator>();
    ASSERT_NE(activator, nullptr);
    ResourcePurchaser* purchaser = activator->resourcePurchaser.Get();
    ASSERT_NE(purchaser, nullptr);
    auto* player = world.FindObjectOfType<PlayerInventory>();
    ASSERT_NE(player, nullptr);

    std::set<std::string> bought;
    int wheatPays = 0;
    for (const auto& info : purchaser->PurchaseInfos()) {
        ASSERT_NE(info.PurchaseItem(), nullptr);
        ASSERT_NE(info.RewardItem(), nullptr);
        EXPECT_EQ(info.RewardItem()->ItemName(), "cash");
        EXPECT_GT(info.PurchaseCount(), 0);
        EXPECT_GT(info.RewardCount(), 0);
        bought.insert(info.PurchaseItem()->ItemName());
        // Whole-number division gives the cash for one wheat, rounded down: 2 cash for a bundle of
        // 1 is 2, while 5 for a bundle of 3 counts as 1. Rounding down keeps the price check below
        // on the strict side.
        if (info.PurchaseItem()->ItemName() == "wheat")
            wheatPays = info.RewardCount() / info.PurchaseCount();
    }
    std::set<std::string> produce;
    for (const auto& item : player->inventoryItemProvider->scriptableItems)
        if (item->ItemName() != "cash") produce.insert(item->ItemName());
    // Comparing sets demands both directions: no produce kind the player can carry goes unsold,
    // and nothing else is bought. Cash is left out, being the reward.
    EXPECT_EQ(bought, produce);

    // One full load, on top of the starting cash, pays for the carrot field's spot.
    int carrotPrice = -1;
    // The spot is found by its saved key, not by its object name. If no unlocker has that key the
    // price stays at -1 and the assertion after the walk fails.
    world.ForEachLoadedObject(true, [&](GameObject* go) {
        if (auto* u = go->GetComponent<Unlocker>(); u && u->data.PrefsKey() == "farm_carrot")
            carrotPrice = u->data.UnlockPrice();
        return true;
    });
    ASSERT_GT(carrotPrice, 0);
    const int load = PlayerMaxCapacity::Value();
    // With a starting cash of 10, a load of 20 and 2 cash per wheat, for example, a price of up to
    // 50 would pass.
    EXPECT_GE(player->GetItemAmount("cash") + load * wheatPays, carrotPrice);

    // The board shows one line per purchase info, in order.
    auto* board = world.FindObjectOfType<ResourcePurchaserDisplayer>();
    ASSERT_NE(board, nullptr);
    std::vector<PurchaseInfoDisplayer*> lines;
    // Children without a PurchaseInfoDisplayer, such as decoration, are passed over, so only real
    // lines are counted against the purchase infos.
    for (Transform* child : board->transform()->Children())
        if (auto* line = child->gameObject()->GetComponent<PurchaseInfoDisplayer>())
            lines.push_back(line);
    ASSERT_EQ(lines.size(), purchaser->PurchaseInfos().size());
    // Only the first line's icon and reward count are compared with the data; for the others the
    // count of lines is what is checked.
    EXPECT_EQ(lines[0]->purchaseItemIcon->sprite,
              purchaser->PurchaseInfos()[0].PurchaseItem()->Icon());
    EXPECT_EQ(lines[0]->rewardItemCountText->GetText(),
              std::to_string(purchaser->PurchaseInfos()[0].RewardCount()));
}

}  // namespace
}  // namespace furrow
