#include "game/tutorial/Tutorial_UnlockFirstFarm.h"

namespace furrow {

Routine Tutorial_UnlockFirstFarm::TutorialProcess() {
    // Without a spot there is nothing to wait for; a paid one needs no pointer.
    auto done = [this] { return !firstFarmUnlocker || firstFarmUnlocker->IsUnlocked(); };
    if (done()) co_return;
    ShowPointer();
    while (!done()) co_await NextCheck();
}

}  // namespace furrow
