#pragma once
// On the player's vehicle: the upgrade station runs its wait on it, and it opens the upgrade
// page for the vehicle's inventory when the wait is over.
#include <functional>

#include "engine/scene/Component.h"
#include "engine/time/Routine.h"

namespace furrow {

namespace Tamarind::Inventory {
class Inventory;
}

class PlayerUpgradeManager : public Component {
public:
    // Editor value: the player's inventory, which pays on the page.
    Ref<Tamarind::Inventory::Inventory> myInventory;

    const Coroutine& StationCoroutine() const { return stationCoroutine_; }
    void SetStationCoroutine(Coroutine routine) { stationCoroutine_ = std::move(routine); }
    // Starts the routine on this component and keeps it.
    void StartStationJob(Routine routine);
    // Stops the kept routine, if any, and forgets it.
    void StopStationJob();
    // What the station runs when its wait is over: opens the page.
    std::function<void()> OnStationJob();

    void ActiveUpgradePanel();

private:
    Coroutine stationCoroutine_;
};

}  // namespace furrow
