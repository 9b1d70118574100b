/*
 * Pins down the counting rules on a plain inventory, then what the player and worker inventories
 * and the provider add to them. CountsTest works on a lone Inventory without starting the player's
 * scene, while the InventoryTest cases use the fixture directly. Most checks compare the recorded
 * events and the final counts, so a refused change shows up as a missing event.
 */
#include <climits>
#include <string>
#include <vector>

#include "game/produce/InventoryItemProvider.h"
#include "game/produce/WorkerInventory.h"
#include "inventory/InventoryFixture.h"

namespace furrow::testing {
namespace {

using Tamarind::Inventory::Inventory;

// Puts a bare Inventory on its own object and records its changes in the inherited events list,
// under a key number of its own.
class CountsTest : public InventoryTest {
public:
    void SetUp() override {
        InventoryTest::SetUp();
        inventory = GameObject::Create("Bag")->AddComponent<Inventory>();
        inventory->ItemValueChangedEvent.Add(
            DelegateKey::Tagged(this, 2), [this](const std::string& n, int o, int v, Transform* t) {
                events.push_back({n, o, v, t});
            });
    }
    Inventory* inventory = nullptr;
};

TEST_F(CountsTest, AddCreatesNamesInOrderAndReportsEveryAmount) {
    Transform* origin = GameObject::Create("Field")->transform();
    inventory->Add("corn", 3, origin);
    inventory->Add("cash", 0);   // zero still creates and notifies
    inventory->Add("corn", -1);  // not validated
    // Without an amount, Add counts one, as the last expected event (0 to 1) shows.
    inventory->Add("cash", origin);
    EXPECT_EQ(events, (std::vector<ChangeEvent>{{"corn", 0, 3, origin},
                                                {"cash", 0, 0, nullptr},
                                                {"corn", 3, 2, nullptr},
                                                {"cash", 0, 1, origin}}));
    // Corn stays ahead of cash because it was added first; the total is 2 + 1 = 3.
    EXPECT_EQ(inventory->InventoryItems(), (Inventory::ItemCounts{{"corn", 2}, {"cash", 1}}));
    EXPECT_EQ(inventory->ItemsCount(), 3);
}

TEST_F(CountsTest, RemovalBeyondTheCountIsRefusedAndZeroKeepsTheName) {
    inventory->Add("wheat", 4);
    events.clear();
    // Asking for 5 of 4 takes nothing at all: the count is not lowered to 0, and no event is sent.
    // An unknown name is refused the same way.
    inventory->Remove("wheat", 5);
    inventory->Remove("carrot", 1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(inventory->GetItemAmount("wheat"), 4);

    inventory->Add("wheat", 1);
    inventory->Remove("wheat", 5);
    EXPECT_EQ(events.back(), (ChangeEvent{"wheat", 5, 0, nullptr}));
    EXPECT_EQ(inventory->InventoryItems(), (Inventory::ItemCounts{{"wheat", 0}}));
    EXPECT_EQ(inventory->ItemsCount(), 0);
    // Starts at -1 so that the 0 below proves HasItem writes the amount even when it returns
    // false.
    int amount = -1;
    EXPECT_FALSE(inventory->HasItem("wheat", amount));
    EXPECT_EQ(amount, 0);
}

TEST_F(CountsTest, HasItemReadsANegativeCountAsHeld) {
    // Held means not zero here: -2 passes, whereas an unknown name fails and sets the amount back
    // to 0.
    inventory->Add("corn", -2);
    int amount = 0;
    EXPECT_TRUE(inventory->HasItem("corn", amount));
    EXPECT_EQ(amount, -2);
    EXPECT_FALSE(inventory->HasItem("unknown", amount));
    EXPECT_EQ(amount, 0);
}

TEST_F(CountsTest, CountsSaturateInsteadOfWrapping) {
    inventory->Add("cash", INT_MAX);
    inventory->Add("cash", 1);
    EXPECT_EQ(inventory->GetItemAmount("cash"), INT_MAX);
    EXPECT_EQ(inventory->ItemsCount(), INT_MAX);
    // Taking away INT_MIN means adding 2147483648, which no int can hold, so the count must stay
    // at the upper limit.
    inventory->Remove("cash", INT_MIN);
    EXPECT_EQ(inventory->GetItemAmount("cash"), INT_MAX);
}

TEST_F(InventoryTest, PlayerTellsEveryKindOperationEvenARefusedOne) {
    Start();
    std::vector<bool> updates;
    player->OnInventoryUpdated.Add(DelegateKey::Tagged(this, 3),
                                   [&](bool added) { updates.push_back(added); });
    // Drops what was recorded while the scene started, such as changes from setting default
    // counts.
    events.clear();
    player->Remove(wheat, 1, nullptr);  // nothing held: refused, still told
    player->Add(wheat, 2, player->transform());
    player->Add("wheat", 1);  // by name: no update notice
    // The flag is false for a removal and true for a gain. The refused removal is told here yet
    // has no value event, and the gain by name has a value event yet is not told here.
    EXPECT_EQ(updates, (std::vector<bool>{false, true}));
    EXPECT_EQ(events, (std::vector<ChangeEvent>{{"wheat", 0, 2, player->transform()},
                                                {"wheat", 2, 3, nullptr}}));
    EXPECT_EQ(player->GetItemAmount(wheat), 3);
    EXPECT_TRUE(player->IsPlayer());
    EXPECT_EQ(player->GetTransform(), player->transform());

    auto* worker = GameObject::Create("Worker")->AddComponent<WorkerInventory>();
    worker->Add(wheat, 2, nullptr);
    int amount = 0;
    EXPECT_TRUE(worker->HasItem(wheat, amount));
    EXPECT_EQ(amount, 2);
    EXPECT_FALSE(worker->IsPlayer());
}

TEST_F(InventoryTest, ProviderFindsKindsByExactId) {
    EXPECT_EQ(provider.GetItem("cash"), &cash);
    EXPECT_EQ(provider.GetItem(wheat), &wheat);
    EXPECT_EQ(provider.GetItem("Cash"), nullptr);
    // A null entry ahead of wheat must be passed over, not end the search or be read.
    provider.scriptableItems.insert(provider.scriptableItems.begin(), nullptr);
    EXPECT_EQ(provider.GetItem("wheat"), &wheat);
}

}  // namespace
}  // namespace furrow::testing
