#include "game/tutorial/Tutorial_UnlockSecondFarm.h"

namespace furrow {

Routine Tutorial_UnlockSecondFarm::TutorialProcess() {
    // Without a spot there is nothing to wait for; a paid one needs no pointer.
    auto done = [this] { return !secondFarmUnlocker || secondFarmUnlocker->IsUnlocked(); };
    if (done()) co_return;
    ShowPointer();
    while (!done()) co_await NextCheck();
}

}  // namespace furrow
