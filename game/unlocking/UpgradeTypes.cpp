/*
 * Registers the upgrade page, the vehicle's upgrade manager, the station and its activator under
 * string names, together with the fields and methods that content can refer to. The types they
 * build on are registered first, and repeated calls do nothing. The strings must match the
 * content, so renaming a C++ member does not call for a new string, while changing a string breaks
 * the content that uses it.
 */
#include "game/unlocking/UpgradeTypes.h"

#include "engine/content/FieldTraits.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiTypes.h"
#include "game/produce/Inventory.h"
#include "game/produce/InventoryItem_Cash.h"
#include "game/splash/SplashData2D.h"
#include "game/stations/StationTypes.h"
#include "game/tutorial/HandTutorial.h"
#include "game/tutorial/TutorialTypes.h"
#include "game/ui/UiShellTypes.h"
#include "game/unlocking/PlayerUpgradeManager.h"
#include "game/unlocking/UpgradePageHandler.h"
#include "game/unlocking/UpgradeStation.h"
#include "game/unlocking/UpgradeStationActivator.h"

namespace furrow {

void RegisterUpgradeTypes() {
    static bool done = false;
    if (done) return;
    // Set before the calls below, so that a call leading back here would return at once instead of
    // registering the types twice.
    done = true;
    // These come before the registrations below, which name base types such as GameUIPanel and
    // Station_Base<> in Inherit.
    RegisterUiShellTypes();
    RegisterTutorialTypes();
    RegisterStationTypes();
    // Names GameUIPanel as the base and leaves out the singleton template between the two. The
    // inner fields of upgradeData are described by UpgradeData::Describe. The hand now shown, the
    // payer and onBoughtWorker are not listed, since they are filled in while the game runs.
    RegisterComponent<UpgradePageHandler>("UpgradePageHandler")
        .Inherit<GameUIPanel>()
        .Field("cash", &UpgradePageHandler::cash)
        .Field("upgradeData", &UpgradePageHandler::upgradeData)
        .Field("handTutorialPrefab", &UpgradePageHandler::handTutorialPrefab)
        .Field("handParent", &UpgradePageHandler::handParent)
        .Field("capacityUpgradePriceTxt", &UpgradePageHandler::capacityUpgradePriceTxt)
        .Field("speedUpgradePriceTxt", &UpgradePageHandler::speedUpgradePriceTxt)
        .Field("WorkerPriceTxt", &UpgradePageHandler::WorkerPriceTxt)
        .Field("WorkerPriceTxt_1", &UpgradePageHandler::WorkerPriceTxt_1)
        .Field("capacityUpgradeLevelTxt", &UpgradePageHandler::capacityUpgradeLevelTxt)
        .Field("speedUpgradeLevelTxt", &UpgradePageHandler::speedUpgradeLevelTxt)
        .Field("capacityButton", &UpgradePageHandler::capacityButton)
        .Field("speedButton", &UpgradePageHandler::speedButton)
        .Field("workerButton", &UpgradePageHandler::workerButton)
        .Field("workerButton_1", &UpgradePageHandler::workerButton_1)
        .Field("exitButtonObject", &UpgradePageHandler::exitButtonObject)
        .Field("capacitySplashData", &UpgradePageHandler::capacitySplashData)
        .Method("OnCapactityUpgrade", &UpgradePageHandler::OnCapactityUpgrade)
        .Method("OnSpeedUpgarde", &UpgradePageHandler::OnSpeedUpgarde)
        .Method("OnWorkerBought_0", &UpgradePageHandler::OnWorkerBought_0)
        .Method("OnWorkerBought_1", &UpgradePageHandler::OnWorkerBought_1)
        .Method("OnExit", &UpgradePageHandler::OnExit);
    RegisterComponent<PlayerUpgradeManager>("PlayerUpgradeManager")
        .Field("myInventory", &PlayerUpgradeManager::myInventory)
        .Method("ActiveUpgradePanel", &PlayerUpgradeManager::ActiveUpgradePanel);
    // Only the level and the visuals come from content; the activation flag lives in the stored
    // preferences.
    RegisterComponent<UpgradeStation>("UpgradeStation")
        .Inherit<Station_Base<>>()
        .Field("activationLevel", &UpgradeStation::activationLevel)
        .Field("visuals", &UpgradeStation::visuals);
    // Adds no fields of its own: the visitor and the two visit flags are set by the trigger
    // handlers and the wait.
    RegisterComponent<UpgradeStationActivator>("UpgradeStationActivator")
        .Inherit<StationActivator_Base<>>();
}

}  // namespace furrow
