/*
 * Runs the worker step as coroutines that poll the farm, the cash and the station, with NextCheck
 * between polls. TutorialProcess and LaterWorkerProcess share one shape: wait for CanBuyWorker,
 * let the delay pass, show the pointer, then hold until Hired. The later form also picks its own
 * target and closes the step itself.
 */
#include "game/tutorial/Tutorial_Farm1Worker.h"

#include <algorithm>

#include "game/core/GameResources.h"
#include "game/tutorial/TutorialCash.h"
#include "game/tutorial/TutorialDrawer.h"

namespace furrow {

bool Tutorial_Farm1Worker::Hired() const {
    // Without a station there is no worker to wait for: counted as hired, so the step ends.
    const FarmWorkerStation* station = farmWorkerStation.Get();
    return !station || station->HasUnlocked();
}

bool Tutorial_Farm1Worker::CanBuyWorker() const {
    const Unlocker* farm = targetFarmUnlocker.Get();
    if (!farm || !farm->IsUnlocked()) return false;
    return PlayerCash(cash.Get(), playerInventory.Get()) >= reqCash;
}

Routine Tutorial_Farm1Worker::TutorialProcess() {
    while (true) {
        // Checked first: a worker hired already needs no pointer.
        if (Hired()) co_return;
        if (CanBuyWorker()) {
            co_await WaitForSeconds(delay);
            // The player may have hired during the delay. The cash is not tested again, so money
            // spent meanwhile does not stop the pointer.
            if (Hired()) co_return;
            ShowPointer();
            while (!Hired()) co_await NextCheck();
            co_return;
        }
        co_await NextCheck();
    }
}

bool Tutorial_Farm1Worker::CanBuyLaterWorker() const {
    const Unlocker* farm = targetFarmUnlocker.Get();
    const FarmWorkerStation* station = farmWorkerStation.Get();
    if (!farm || !farm->IsUnlocked() || !station || station->HasUnlocked()) return false;
    if (PlayerCash(cash.Get(), playerInventory.Get()) < reqCash) return false;
    // Without a level resource the level counts as met; otherwise a station opening at level 3
    // passes at 3 but not at 2.
    return !LevelNumber::HasResourceObject() || LevelNumber::Value() >= station->UnlockLevel();
}

Routine Tutorial_Farm1Worker::LaterWorkerProcess() {
    while (true) {
        if (CanBuyWorker()) {
            co_await WaitForSeconds(delay);
            if (Hired()) co_return;
            if (!targestTr.empty() && myHelper) {
                const size_t index = static_cast<size_t>(std::max(myHelper->targetIndex, 0));
                // The index is clamped to the list: with 3 targets, -1 gives 0 and 5 gives 2. The
                // empty test above matters, as size() - 1 would wrap around.
                currentTarget = targestTr[std::min(index, targestTr.size() - 1)];
            }
            ShowPointer();
            while (!Hired()) co_await NextCheck();
            if (TutorialDrawer* drawer = Drawer()) drawer->OnTutorial(false);
            if (myHelper) myHelper->SetIsThisAvailable(false);
            co_return;
        }
        if (Hired()) co_return;
        co_await NextCheck();
    }
}

}  // namespace furrow
