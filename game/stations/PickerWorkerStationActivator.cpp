/*
 * Runs two kinds of visit on one trigger: workers unload into the silo and the player loads from
 * it. Both kinds share one visitor list, with a routine for each entry, but each has its own wait
 * times and its own count to set the pace. A worker's entry lasts until it leaves or is found
 * absent, while a player's transfer removes its own entry when it finishes. Start must have found
 * the silo's handler before entries have any effect.
 */
#include "game/stations/PickerWorkerStationActivator.h"

#include "game/core/GameResources.h"
#include "game/stations/PickerWorkerSiloStation.h"
#include "game/stations/SellStationActivator.h"

namespace furrow {

using Tamarind::Inventory::IInventory;

void PickerWorkerStationActivator::Start() {
    StationActivator_Base<Visitor>::Start();
    // The base step comes first because it copies the activation time used on entry. With a
    // station of another type the handler stays unset and entering does nothing.
    if (auto* silo = dynamic_cast<PickerWorkerSiloStation*>(station.Get()))
        workerSiloHandler = silo->Value();
}

void PickerWorkerStationActivator::ForgetAbsentSellers() {
    ForgetVisitors(SellStationActivator::IsPresent);
}

void PickerWorkerStationActivator::OnEnterTrigger(Collider* other) {
    WorkerSiloHandler* handler = workerSiloHandler.Get();
    if (!handler) return;
    ForgetAbsentSellers();
    if (IInventory* seller = SellStationActivator::FindVisitor(other, sellerLayer);
        seller && !FindEntry(Visitor(seller))) {
        // The pace follows the handler's running count, so a worker arriving while another unloads
        // joins at the pace already reached.
        repeatActionTime =
            timeBetweenPurchases.Evaluate(static_cast<float>(handler->PurchaseCount()));
        waitForActivationTime = WaitForSeconds(activationTime);
        waitForRepeatTime = WaitForSeconds(repeatActionTime);
        if (Station_Base<>* s = station.Get()) s->OnEnterStation.Invoke(s->ActivationTime());
        // The entry exists before the routine's first step runs inside the start call.
        stationCoroutines.emplace_back(Visitor(seller), Coroutine());
        Coroutine routine = StartCoroutine(StationAction(Visitor(seller)));
        if (Entry* entry = FindEntry(Visitor(seller))) entry->second = routine;
    }
    // Checked separately from the seller case. If both masks match one inventory, the entry just
    // made for it as a seller keeps it from also starting a transfer.
    if (IInventory* player = SellStationActivator::FindVisitor(other, playerLayer);
        player && !FindEntry(Visitor(player))) {
        playerRepeatActionTime = timeBetweenPurchases.Evaluate(
            static_cast<float>(handler->TransferedResourceCount()));
        playerWaitForActivationTime = WaitForSeconds(activationTime);
        playerWaitForRepeatTime = WaitForSeconds(playerRepeatActionTime);
        stationCoroutines.emplace_back(Visitor(player), Coroutine());
        Coroutine routine = StartCoroutine(TransferAction(Visitor(player)));
        // Looked up again because the list may have changed during the start call; a transfer that
        // has already erased its entry must not be written to.
        if (Entry* entry = FindEntry(Visitor(player))) entry->second = routine;
    }
}

void PickerWorkerStationActivator::OnExitTrigger(Collider* other) {
    // Only sellers: a player's transfer runs on until the silo is empty or the carts are full.
    IInventory* inventory = SellStationActivator::FindVisitor(other, sellerLayer);
    if (!inventory) return;
    const Visitor seller(inventory);
    Entry* entry = FindEntry(seller);
    if (!entry) return;
    // Copied out before absent visitors are dropped, since erasing from the vector can invalidate
    // the entry pointer.
    const Coroutine routine = entry->second;
    if (Station_Base<>* s = station.Get()) s->OnExitStation.Invoke();
    ForgetAbsentSellers();
    if (stationCoroutines.size() <= 1)
        if (WorkerSiloHandler* handler = workerSiloHandler.Get()) handler->OnPurchaseDone();
    StopCoroutine(routine);
    EraseEntry(seller);
}

Routine PickerWorkerStationActivator::StationAction(Visitor seller) {
    co_await waitForActivationTime;
    for (;;) {
        IInventory* inventory = seller.Get();
        WorkerSiloHandler* handler = workerSiloHandler.Get();
        // Checked again after each wait, because the worker or the handler may have gone in the
        // meantime.
        if (!inventory || !handler || !SellStationActivator::IsPresent(seller)) co_return;
        if (!handler->PurchaseItems(*inventory, false)) {
            // Finished: the entry stays until the seller leaves, so it is not served again.
            ForgetAbsentSellers();
            if (stationCoroutines.size() <= 1) handler->OnPurchaseDone();
            co_return;
        }
        co_await waitForRepeatTime;
        // Read after the wait, so a new pace applies one step later: for a lone seller, the wait
        // between purchases 2 and 3 uses the count read after purchase 1.
        repeatActionTime =
            timeBetweenPurchases.Evaluate(static_cast<float>(handler->PurchaseCount()));
        waitForRepeatTime = WaitForSeconds(repeatActionTime);
    }
}

Routine PickerWorkerStationActivator::TransferAction(Visitor player) {
    transferring_ = true;
    co_await playerWaitForActivationTime;
    for (;;) {
        WorkerSiloHandler* handler = workerSiloHandler.Get();
        // Full carts are tested first, so nothing is taken from the silo when there is no room for
        // it.
        if (!handler || PlayerResourceCount::IsResourceFull() ||
            !handler->TransferResoucesToPlayer())
            break;
        co_await playerWaitForRepeatTime;
        playerRepeatActionTime = timeBetweenPurchases.Evaluate(
            static_cast<float>(handler->TransferedResourceCount()));
        playerWaitForRepeatTime = WaitForSeconds(playerRepeatActionTime);
    }
    if (WorkerSiloHandler* handler = workerSiloHandler.Get()) handler->OnTransferDone();
    transferring_ = false;
    // Erased here because the exit handler ignores players; the next entry can then start a new
    // transfer.
    EraseEntry(player);
}

}  // namespace furrow
