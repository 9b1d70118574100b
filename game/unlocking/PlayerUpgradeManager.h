#pragma once
// On the player's vehicle: the upgrade station runs its wait on it, and it opens the upgrade
// page for the vehicle's inventory when the wait is over.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"
#include "game/stations/IStationHandler.h"

namespace furrow {

namespace Tamarind::Inventory {
class Inventory;
}

class PlayerUpgradeManager : public Component, public IStationHandler {
public:
    PlayerUpgradeManager();

    // Editor value: the player's inventory, which pays on the page.
    Ref<Tamarind::Inventory::Inventory> myInventory;

    const Coroutine& StationCoroutine() const override { return stationCoroutine_; }
    void SetStationCoroutine(Coroutine routine) override { stationCoroutine_ = std::move(routine); }
    void StartStationJob(Routine routine) override;
    void StopStationJob() override;
    // Opens the page.
    const std::function<void()>& OnStationJob() const override { return onStationJob_; }

    void ActiveUpgradePanel();

private:
    Coroutine stationCoroutine_;
    std::function<void()> onStationJob_;
};

}  // namespace furrow
