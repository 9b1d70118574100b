#include "game/tutorial/Tutorial_WorkerSilo.h"

#include "game/unlocking/UpgradePageHandler.h"

namespace furrow {

Routine Tutorial_WorkerSilo::TutorialProcess() {
    int lastCount = -1;
    while (true) {
        const Tamarind::Inventory::Inventory* silo = siloInventory.Get();
        if (!silo) co_return;
        const int count = silo->ItemsCount();
        // A player who empties the silo before it ever holds enough to be pointed at has done
        // what the step teaches; waiting on for a full silo could last for ever.
        if (UpgradePageHandler::HasBoughtWorker_0() && lastCount > 0 && count <= 0) co_return;
        lastCount = count;
        if (UpgradePageHandler::HasBoughtWorker_0() && count >= requiredItems) {
            ShowPointer();
            while ((silo = siloInventory.Get()) && silo->ItemsCount() > 0) co_await NextCheck();
            co_return;
        }
        Tutorial_Farm2Worker* second = tutorial_Farm2Worker.Get();
        Tutorial_Farm3Worker* third = tutorial_Farm3Worker.Get();
        if (second && second->CanBuyWorker()) {
            co_await second->TutorialProcess();
            if ((third = tutorial_Farm3Worker.Get()) && third->CanBuyWorker()) co_await third->TutorialProcess();
        } else if (third && third->CanBuyWorker()) {
            co_await third->TutorialProcess();
        }
        co_await NextCheck();
    }
}

}  // namespace furrow
