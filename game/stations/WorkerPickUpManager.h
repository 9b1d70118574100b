#pragma once
// A picker worker's collector: like the vehicle's, but it takes produce whatever the player's
// load, without haptics, and collects as not the player.
#include "game/produce/PickupManager.h"

namespace furrow {

class WorkerPickUpManager : public PickupManager {
public:
    void AbsorbPickup(Pickup* pickup) override;
    void OnAbsorbPickUpDone(Pickup* pickup) override;
    void OnDisable() override;

private:
    bool IsAbsorbingHere(const Pickup* pickup) const;

    std::vector<Ref<Pickup>> absorbing_;
};

}  // namespace furrow
