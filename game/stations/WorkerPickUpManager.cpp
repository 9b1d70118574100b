/*
 * Collects pickups for a worker, either at once or after a short flight towards it. Pickups in
 * flight are listed in absorbing_, and each leaves that list when its flight ends or the component
 * is disabled. Being on the list is what entitles a pickup to be credited, which keeps it from
 * counting twice.
 */
#include "game/stations/WorkerPickUpManager.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace furrow {

bool WorkerPickUpManager::IsAbsorbingHere(const Pickup* pickup) const {
    return std::any_of(absorbing_.begin(), absorbing_.end(),
                       [pickup](const Ref<Pickup>& p) { return p.Get() == pickup; });
}

void WorkerPickUpManager::AbsorbPickup(Pickup* pickup) {
    // The pickup's own say (the player's load) does not apply to a worker.
    if (!pickup || IsAbsorbingHere(pickup) || pickup->IsBeingAbsorbed() ||
        pickup->IsDeactivating())
        return;
    if (pickupAbsorbDuration <= 0.0f) {
        pickup->OnPickedUp(Inventory(), transform(), false);
        return;
    }
    absorbing_.emplace_back(pickup);
    pickup->SetIsBeingAbsorbed(true);
    const Ref<WorkerPickUpManager> self(this);
    pickup->SendAbsorbSplash(transform()->Position(), pickupAbsorbDuration, [self](Pickup* p) {
        if (WorkerPickUpManager* manager = self.Get()) manager->OnAbsorbPickUpDone(p);
    });
}

void WorkerPickUpManager::OnAbsorbPickUpDone(Pickup* pickup) {
    // A flight may end after OnDisable has already credited the pickup; it is no longer listed
    // then, so nothing more happens.
    if (!IsAbsorbingHere(pickup)) return;
    pickup->OnPickedUp(Inventory(), transform(), false);
    std::erase_if(absorbing_, [pickup](const Ref<Pickup>& p) { return p.Get() == pickup; });
}

void WorkerPickUpManager::OnDisable() {
    PickupManager::OnDisable();
    std::vector<Ref<Pickup>> pending;
    // The list is emptied before crediting, so a completion arriving during the loop finds no
    // entry, and the loop's own vector cannot change under it.
    pending.swap(absorbing_);
    for (const Ref<Pickup>& pickup : pending)
        if (Pickup* p = pickup.Get()) p->OnPickedUp(Inventory(), transform(), false);
}

}  // namespace furrow
