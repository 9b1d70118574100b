#include "game/tutorial/Tutorial_WorkerSilo.h"

#include "game/unlocking/UpgradePageHandler.h"

namespace furrow {

Routine Tutorial_WorkerSilo::TutorialProcess() {
    while (true) {
        const Tamarind::Inventory::Inventory* silo = siloInventory.Get();
        if (!silo) co_return;
        if (UpgradePageHandler::HasBoughtWorker_0() && silo->ItemsCount() >= requiredItems) {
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
