/*
 * Sells capacity, speed and workers for the payer's cash. SetTextes turns the stored levels, the
 * worker flags and the cash into labels and pressable buttons, and each purchase handler checks
 * the cash again before it takes any. A purchase pays, stores its result and ends in SetTextes, so
 * the page shows the next price and the cash left. The first capacity purchase also releases the
 * speed button and puts the tutorial hand away.
 */
#include "game/unlocking/UpgradePageHandler.h"

#include <memory>

#include "engine/platform/Analytics.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/core/RunStatistics.h"
#include "game/core/BoolPrefs.h"
#include "game/core/GameResources.h"
#include "game/produce/Inventory.h"
#include "game/produce/InventoryItem_Cash.h"
#include "game/splash/SplashData2D.h"
#include "game/splash/SplashHandler.h"
#include "game/splash/SplashPosition2D_Transform.h"
#include "game/tutorial/HandTutorial.h"
#include "game/ui/CapacityDisplayer.h"

namespace furrow {

namespace {

constexpr const char* kFirstUpgradeKey = "IsFirstUpgradeDone";
constexpr const char* kWorker0Key = "HasBoughtWorker_0";
constexpr const char* kWorker1Key = "HasBoughtWorker_1";

// A stored level below 1 would index before the lists; it reads as the first level.
int LevelIndex(int stored) {
    return stored < 1 ? 1 : stored;
}

void SetLabel(const Ref<Text>& label, std::string text) {
    if (Text* t = label.Get()) t->SetText(std::move(text));
}
void SetPressable(const Ref<Button>& button, bool pressable) {
    if (Button* b = button.Get()) b->SetInteractable(pressable);
}

// Null when no displayer is set or it is of another type, so the caller must check.
CapacityDisplayer* CapacityCounter() {
    return dynamic_cast<CapacityDisplayer*>(PlayerResourceCount::CapacityDisplayer.Get());
}

}  // namespace

Tamarind::Inventory::Inventory* UpgradePageHandler::Inventory() const {
    return inventory_.Get();
}
void UpgradePageHandler::SetInventory(Tamarind::Inventory::Inventory* inventory) {
    inventory_.Reset(inventory);
}

bool UpgradePageHandler::IsFirstUpgradeDone() {
    return GetBool(kFirstUpgradeKey);
}
void UpgradePageHandler::SetIsFirstUpgradeDone(bool value) {
    SetBool(kFirstUpgradeKey, value);
}
bool UpgradePageHandler::HasBoughtWorker_0() {
    return GetBool(kWorker0Key);
}
void UpgradePageHandler::SetHasBoughtWorker_0(bool value) {
    SetBool(kWorker0Key, value);
}
bool UpgradePageHandler::HasBoughtWorker_1() {
    return GetBool(kWorker1Key);
}
void UpgradePageHandler::SetHasBoughtWorker_1(bool value) {
    SetBool(kWorker1Key, value);
}

// An index other than 0 means the second worker, so 2 answers the same as 1. True means already
// bought.
bool UpgradePageHandler::CheckForWorkerAvailability(int index) {
    return index != 0 ? HasBoughtWorker_1() : HasBoughtWorker_0();
}

// Without a payer or a cash item the amount reads as 0, so the page then offers nothing that costs
// more than 0.
int UpgradePageHandler::CashAmount() const {
    const auto* payer = inventory_.Get();
    const InventoryItem_Cash* item = cash.Get();
    return payer && item ? payer->GetItemAmount(item->ItemName()) : 0;
}

// Reports as spent what really left the inventory, measured before and after the removal: 50 held
// and 30 left reports 20. Returns false and leaves the cash alone when the payer or the cash item
// is missing or the cash is short.
bool UpgradePageHandler::Pay(int price) {
    auto* payer = inventory_.Get();
    const InventoryItem_Cash* item = cash.Get();
    if (!payer || !item || CashAmount() < price) return false;
    const int held = CashAmount();
    payer->Remove(item->ItemName(), price);
    RunStatistics::CashSpent(held - CashAmount());
    return true;
}

void UpgradePageHandler::Show() {
    // Must come before the exit check below, which reads the capacity button's interactable state
    // that this call has just set.
    SetTextes();
    GameUIPanel::Show();
    // The close button otherwise waits for the first press of the capacity button, which a
    // button that cannot be pressed never gets: with nothing to buy, or once the first
    // upgrade is done (the reveal is not stored), the page must still be closable.
    if (GameObject* exit = exitButtonObject.Get()) {
        const Button* capacity = capacityButton.Get();
        if (IsFirstUpgradeDone() || !capacity || !capacity->interactable) exit->SetActive(true);
    }
    // One hand at a time: showing the open page again must not leave a second one behind.
    if (!IsFirstUpgradeDone() && !handTutorial)
        handTutorial.Reset(HandTutorial::Create(handTutorialPrefab.Get(), handParent.Get()));
}

void UpgradePageHandler::SetTextes() {
    const int money = CashAmount();

    const int capacity = LevelIndex(upgradeData.CapacityUpgradeInndex());
    // Levels count from 1 and the list from 0: with three prices, level 3 reads index 2, while
    // level 4 is past the end and shows "Maxed". An empty list is maxed from the start.
    if (capacity > static_cast<int>(upgradeData.capacityUpgradePrice.size())) {
        SetPressable(capacityButton, false);
        SetLabel(capacityUpgradePriceTxt, "Maxed");
    } else {
        const int price = upgradeData.capacityUpgradePrice[static_cast<size_t>(capacity - 1)];
        SetLabel(capacityUpgradePriceTxt, std::to_string(price));
        SetLabel(capacityUpgradeLevelTxt, "* Level " + std::to_string(capacity));
        SetPressable(capacityButton, money >= price);
    }

    const int speed = LevelIndex(upgradeData.SpeedUpgradeInndex());
    if (speed > static_cast<int>(upgradeData.speedUpgradePrice.size())) {
        SetPressable(speedButton, false);
        SetLabel(speedUpgradePriceTxt, "Maxed");
    } else {
        const int price = upgradeData.speedUpgradePrice[static_cast<size_t>(speed - 1)];
        SetLabel(speedUpgradePriceTxt, std::to_string(price));
        SetLabel(speedUpgradeLevelTxt, "* Level " + std::to_string(speed));
        // Enough cash is not sufficient here: speed waits for the flag that OnCapactityUpgrade
        // sets, so that the first purchase is the one the hand points at.
        SetPressable(speedButton, money >= price && IsFirstUpgradeDone());
    }

    // Without a level resource the level counts as 0, which keeps both unsold workers unpressable.
    // The first worker needs level 2 or higher, the second level 3 or higher.
    const int level = LevelNumber::HasResourceObject() ? LevelNumber::Value() : 0;
    if (HasBoughtWorker_0()) {
        SetPressable(workerButton, false);
        SetLabel(WorkerPriceTxt, "Sold");
    } else {
        SetLabel(WorkerPriceTxt, std::to_string(upgradeData.workerPrice_0));
        SetPressable(workerButton, money >= upgradeData.workerPrice_0 && level > 1);
    }
    if (HasBoughtWorker_1()) {
        SetPressable(workerButton_1, false);
        SetLabel(WorkerPriceTxt_1, "Sold");
    } else {
        SetLabel(WorkerPriceTxt_1, std::to_string(upgradeData.workerPrice_1));
        SetPressable(workerButton_1, money >= upgradeData.workerPrice_1 && level > 2);
    }
}

void UpgradePageHandler::OnCapactityUpgrade() {
    const int i = LevelIndex(upgradeData.CapacityUpgradeInndex());
    // Comes before the checks below, so a press that buys nothing still leaves the player a way to
    // close the page.
    if (GameObject* exit = exitButtonObject.Get()) exit->SetActive(true);
    const auto index = static_cast<size_t>(i - 1);
    // Maxed, or a level without an amount to set: nothing to sell.
    if (index >= upgradeData.capacityUpgradePrice.size() ||
        index >= upgradeData.upgradeCapacityAmount.size())
        return;
    const int price = upgradeData.capacityUpgradePrice[index];
    // The button's state is only as fresh as the last SetTextes, so the cash is compared with the
    // price again.
    if (CashAmount() < price || !cash) return;
    // Must be set before the closing SetTextes, which reads this flag to decide whether speed can
    // be pressed.
    SetIsFirstUpgradeDone(true);
    HideHand();
    if (PlayerMaxCapacity::HasResourceObject())
        PlayerMaxCapacity::SetValue(upgradeData.upgradeCapacityAmount[index]);
    Pay(price);
    // For i = 1, price and amount came from index 0 and 2 is stored as the next level. Storing
    // before SetTextes matters, as the label would otherwise repeat the price just paid.
    upgradeData.SetCapacityUpgradeInndex(i + 1);
    SendCapacityBadge();
    SetTextes();
}

// Takes the same path as the capacity purchase, but without the first-upgrade flag, the hand, the
// exit button and the badge. The listed amount becomes the new speed and is not added to the old
// one.
void UpgradePageHandler::OnSpeedUpgarde() {
    const int i = LevelIndex(upgradeData.SpeedUpgradeInndex());
    const auto index = static_cast<size_t>(i - 1);
    if (index >= upgradeData.speedUpgradePrice.size() ||
        index >= upgradeData.upgradeSpeedAmount.size())
        return;
    const int price = upgradeData.speedUpgradePrice[index];
    if (CashAmount() < price || !cash) return;
    if (PlayerSpeed::HasResourceObject())
        PlayerSpeed::SetValue(upgradeData.upgradeSpeedAmount[index]);
    Pay(price);
    upgradeData.SetSpeedUpgradeInndex(i + 1);
    SetTextes();
}

void UpgradePageHandler::OnWorkerBought_0() {
    BuyWorker(0, upgradeData.workerPrice_0, "worker1");
}
void UpgradePageHandler::OnWorkerBought_1() {
    BuyWorker(1, upgradeData.workerPrice_1, "worker2");
}

// The sold flag is stored before the listeners are told, so one that calls
// CheckForWorkerAvailability from its handler already gets true. The analytics event carries the
// current level, or 0 without a level resource.
void UpgradePageHandler::BuyWorker(int index, int price, const char* analyticsEvent) {
    if (CashAmount() < price || !cash) return;
    Pay(price);
    if (index == 0)
        SetHasBoughtWorker_0(true);
    else
        SetHasBoughtWorker_1(true);
    onBoughtWorker.Invoke(index);
    Analytics::DesignEvent(
        analyticsEvent,
        static_cast<float>(LevelNumber::HasResourceObject() ? LevelNumber::Value() : 0));
    SetTextes();
}

void UpgradePageHandler::OnExit() {
    HidePanel();
}

// Dropping the reference as well as hiding the object lets Show see that no hand is up. Does
// nothing when there is none.
void UpgradePageHandler::HideHand() {
    if (HandTutorial* hand = handTutorial.Get()) hand->gameObject()->SetActive(false);
    handTutorial.Reset();
}

// Flies a badge from the capacity button to the counter's icon and calls SetNewAnmount(0) on the
// counter when the flight ends. It is only decoration: if a part it needs is missing it returns
// early, and the purchase goes on unchanged.
void UpgradePageHandler::SendCapacityBadge() {
    SplashHandler* handler = SplashHandler::Instance();
    SplashData2D* data = capacitySplashData.Get();
    Button* from = capacityButton.Get();
    CapacityDisplayer* counter = CapacityCounter();
    Transform* to = counter ? counter->IconTransform() : nullptr;
    if (!handler || !data || !from || !to) return;
    SplashObject2D* badge = handler->Get2DSplshObject(data);
    if (!badge) return;
    auto flight = std::make_shared<SplashPosition2D_Transform>(
        from->transform(), to, badge->MyRectransform(), data->GetDuration(), data);
    // Captured as a Ref and looked up again on arrival, since the counter may be gone before the
    // flight ends.
    const Ref<CapacityDisplayer> arrival(counter);
    flight->SplashEndEvent().Add(DelegateKey::Tagged(this, 1), [arrival] {
        if (CapacityDisplayer* c = arrival.Get()) c->SetNewAnmount(0);
    });
    // A splash that could not start would leave the badge standing on screen.
    if (handler->StartSplash(flight, badge) < 0) badge->gameObject()->SetActive(false);
}

void UpgradePageHandler::OnDestroy() {
    onBoughtWorker.Clear();
    GameUIPanelSingletone<UpgradePageHandler>::OnDestroy();
}

}  // namespace furrow
