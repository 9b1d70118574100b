#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/content/ContentLibrary.h"
#include "game/GameTypes.h"
#include "game/produce/InventoryItemProvider.h"
#include "game/produce/InventoryItem_Cash.h"
#include "game/produce/InventoryUIManager.h"
#include "inventory/InventoryFixture.h"

namespace furrow::testing {
namespace {

using Tamarind::Inventory::IInventoryItem;
using Tamarind::Inventory::Inventory;
using Tamarind::Inventory::InventoryItemUI;
using Tamarind::Inventory::InventoryUIManager;

// The ids are the stored keys of every player's save: they must never drift.
TEST_F(InventoryTest, ShippedItemsKeepTheirStoredIdsAndTheStartingCash) {
    // The items name their pickup templates, so the whole shipped content is loaded.
    RegisterGameTypes();
    ContentLibrary library(world());
    library.LoadDirectory(std::string(FURROW_SOURCE_DIR) + "/content");
    auto* shipped = library.GetAsset<InventoryItemProvider>("PlayerItemProvider");
    ASSERT_NE(shipped, nullptr);
    std::vector<std::string> ids;
    for (const auto& item : shipped->scriptableItems) ids.push_back(item->id);
    // The whole vector is compared, so a changed order, an added item or a missing one fails as
    // well as a renamed id.
    EXPECT_EQ(ids, (std::vector<std::string>{"cash", "carrot", "corn", "flower0", "flower1",
                                             "sunflower", "wheat"}));
    // The cast gives null both for a missing item and for one of another type, so the assertion
    // covers the two together.
    auto* cashItem = dynamic_cast<InventoryItem_Cash*>(shipped->GetItem("cash"));
    ASSERT_NE(cashItem, nullptr);
    EXPECT_EQ(cashItem->DefaultValue(), 20);
    EXPECT_TRUE(cashItem->AlwaysDisplayUI());
    EXPECT_FALSE(cashItem->Icon().Empty());
    EXPECT_NE(
        library.GetAsset<Tamarind::Inventory::ScriptableInventory>("PlayerScriptableInventory"),
        nullptr);
}

// Records its calls as text: a start at 50 becomes "init 50", a change from 50 to 55 becomes
// "50>55".
class Counter : public InventoryItemUI {
public:
    const IInventoryItem* InventoryItem() const override { return item; }
    void OnValueUpdated(int oldValue, int newValue, Transform*) override {
        log.push_back(std::to_string(oldValue) + ">" + std::to_string(newValue));
    }
    void OnInit(int itemValue) override { log.push_back("init " + std::to_string(itemValue)); }
    const IInventoryItem* item = nullptr;
    std::vector<std::string> log;
};

// Hands the manager whatever inventory the test puts in shown; it is null until then.
class Hud : public InventoryUIManager {
public:
    Inventory* m_inventory() const override { return shown; }
    Inventory* shown = nullptr;
};

TEST_F(InventoryTest, KitUiStartsEachCounterAtItsCountThenFollowsOnlyItsItem) {
    Counter* cashCounter = nullptr;
    // This callback runs ahead of the player's creation, so the Hud cannot be given its inventory
    // here.
    Start(true, [&](Scene& s) {
        GameObject* go = s.CreateObject("Hud");
        cashCounter = go->AddComponent<Counter>();
        cashCounter->item = &cash;
        auto* hud = go->AddComponent<Hud>();
        hud->inventoryItemUIs = {cashCounter};
    });
    // The player exists now, and the inventory is set before the frame that follows.
    world().FindObjectOfType<Hud>()->shown = player;
    Frames(1);
    player->Add("cash", 5);
    player->Add("wheat", 1);
    // The wheat gain leaves no entry. The 50 is cash's default in the fixture, and the added 5
    // gives 55.
    EXPECT_EQ(cashCounter->log, (std::vector<std::string>{"init 50", "50>55"}));
}

}  // namespace
}  // namespace furrow::testing
