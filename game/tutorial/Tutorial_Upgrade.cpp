#include "game/tutorial/Tutorial_Upgrade.h"

#include "game/tutorial/TutorialCash.h"
#include "game/unlocking/UpgradePageHandler.h"

namespace furrow {

Routine Tutorial_Upgrade::TutorialProcess() {
    // A save that bought its first upgrade already (whatever its cash now) is past this step.
    while (PlayerCash(cash.Get(), playerInventory.Get()) < requiredCash) {
        if (UpgradePageHandler::IsFirstUpgradeDone()) co_return;
        co_await NextCheck();
    }
    if (UpgradePageHandler::IsFirstUpgradeDone()) co_return;
    ShowPointer();
    while (!UpgradePageHandler::IsFirstUpgradeDone()) co_await NextCheck();
}

}  // namespace furrow
