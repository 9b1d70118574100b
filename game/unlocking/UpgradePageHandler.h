#pragma once
// The upgrade page: sells cargo capacity and vehicle speed level by level from its price
// lists, and the two picker workers, for cash from the inventory it is shown for.
#include <string>

#include "engine/scene/Delegate.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/GameUIPanelSingletone.h"
#include "game/unlocking/UpgradeData.h"

namespace furrow {

class HandTutorial;
class InventoryItem_Cash;
class SplashData2D;
class Transform;
namespace Tamarind::Inventory {
class Inventory;
}

class UpgradePageHandler : public GameUIPanelSingletone<UpgradePageHandler> {
public:
    // Editor values.
    Ref<InventoryItem_Cash> cash;
    UpgradeData upgradeData;
    Ref<HandTutorial> handTutorialPrefab;
    Ref<Transform> handParent;
    Ref<Text> capacityUpgradePriceTxt;
    Ref<Text> speedUpgradePriceTxt;
    Ref<Text> WorkerPriceTxt;
    Ref<Text> WorkerPriceTxt_1;
    Ref<Text> capacityUpgradeLevelTxt;
    Ref<Text> speedUpgradeLevelTxt;
    Ref<Button> capacityButton;
    Ref<Button> speedButton;
    Ref<Button> workerButton;
    Ref<Button> workerButton_1;
    Ref<GameObject> exitButtonObject;
    Ref<SplashData2D> capacitySplashData;

    // The hand shown now, or none.
    Ref<HandTutorial> handTutorial;
    // A picker worker was bought (0 or 1); cleared when the page is destroyed.
    Delegate<int> onBoughtWorker;

    // Who pays; set before the page is shown.
    Tamarind::Inventory::Inventory* Inventory() const;
    void SetInventory(Tamarind::Inventory::Inventory* inventory);
    const UpgradeData& GetUpgradeData() const { return upgradeData; }

    // Stored flags ("IsFirstUpgradeDone", "HasBoughtWorker_0", "HasBoughtWorker_1").
    static bool IsFirstUpgradeDone();
    static void SetIsFirstUpgradeDone(bool value);
    static bool HasBoughtWorker_0();
    static void SetHasBoughtWorker_0(bool value);
    static bool HasBoughtWorker_1();
    static void SetHasBoughtWorker_1(bool value);
    static bool CheckForWorkerAvailability(int index);

    // Refreshes, opens, and points the hand at the capacity button until the first upgrade.
    void Show() override;
    // Prices, levels and which buttons can be pressed, for the paying inventory's cash now.
    void SetTextes();

    // Button handlers (the spellings are the content's method names).
    void OnCapactityUpgrade();
    void OnSpeedUpgarde();
    void OnWorkerBought_0();
    void OnWorkerBought_1();
    void OnExit();

    void OnDestroy() override;

protected:
    void OnShow() override {}
    void OnHide() override {}

private:
    int CashAmount() const;
    bool Pay(int price);
    void HideHand();
    void SendCapacityBadge();
    void BuyWorker(int index, int price, const char* analyticsEvent);

    Ref<Tamarind::Inventory::Inventory> inventory_;
};

}  // namespace furrow
