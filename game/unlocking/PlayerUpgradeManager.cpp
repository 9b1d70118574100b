#include "game/unlocking/PlayerUpgradeManager.h"

#include "game/produce/Inventory.h"
#include "game/unlocking/UpgradePageHandler.h"

namespace furrow {

void PlayerUpgradeManager::StartStationJob(Routine routine) {
    stationCoroutine_ = StartCoroutine(std::move(routine));
}

void PlayerUpgradeManager::StopStationJob() {
    if (stationCoroutine_) StopCoroutine(stationCoroutine_);
    stationCoroutine_ = Coroutine();
}

std::function<void()> PlayerUpgradeManager::OnStationJob() {
    Ref<PlayerUpgradeManager> self(this);
    return [self] {
        if (PlayerUpgradeManager* manager = self.Get()) manager->ActiveUpgradePanel();
    };
}

void PlayerUpgradeManager::ActiveUpgradePanel() {
    if (UpgradePageHandler* page = UpgradePageHandler::Instance.Get())
        page->SetInventory(myInventory.Get());
    UpgradePageHandler::ShowPanel();
}

}  // namespace furrow
