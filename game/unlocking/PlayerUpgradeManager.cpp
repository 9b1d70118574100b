#include "game/unlocking/PlayerUpgradeManager.h"

#include "game/produce/Inventory.h"
#include "game/unlocking/UpgradePageHandler.h"

namespace furrow {

PlayerUpgradeManager::PlayerUpgradeManager() {
    // Through a handle: whoever keeps the callback may call it after this manager is gone.
    onStationJob_ = [self = Ref<PlayerUpgradeManager>(this)] {
        if (PlayerUpgradeManager* manager = self.Get()) manager->ActiveUpgradePanel();
    };
}

void PlayerUpgradeManager::StartStationJob(Routine routine) {
    stationCoroutine_ = StartCoroutine(std::move(routine));
}

void PlayerUpgradeManager::StopStationJob() {
    if (stationCoroutine_) StopCoroutine(stationCoroutine_);
    stationCoroutine_ = Coroutine();
}

void PlayerUpgradeManager::ActiveUpgradePanel() {
    if (UpgradePageHandler* page = UpgradePageHandler::Instance.Get())
        page->SetInventory(myInventory.Get());
    UpgradePageHandler::ShowPanel();
}

}  // namespace furrow
