/*
 * Sells the produce of each inventory that enters the trigger, bundle by bundle, through the
 * station's purchaser. Entering adds a visitor entry and starts a routine that waits, buys and
 * waits again; leaving stops the routine and removes the entry. The sellers share the purchaser's
 * count and the wait members, so the purchaser is told that buying is done only when no other
 * seller remains in the list.
 */
#include "game/stations/SellStationActivator.h"

#include "engine/physics/Rigidbody.h"
#include "game/stations/SellStation.h"

namespace furrow {

using Tamarind::Inventory::IInventory;

// The inventory is an interface, so it is cast across to its component to read the active state;
// an empty reference fails the cast and counts as absent.
bool SellStationActivator::IsPresent(const Seller& seller) {
    const auto* component = dynamic_cast<const Component*>(seller.Get());
    return component && component->IsActiveAndEnabled();
}

void SellStationActivator::Start() {
    StationActivator_Base<Seller>::Start();
    if (auto* sell = dynamic_cast<SellStation*>(station.Get())) resourcePurchaser = sell->Value();
}

IInventory* SellStationActivator::FindVisitor(Collider* other, LayerMask mask) {
    if (!other || !IsInLayerMask(mask, other->Layer())) return nullptr;
    Rigidbody* body = other->AttachedRigidbody();
    if (!body) return nullptr;
    return body->GetComponent<IInventory>();
}

void SellStationActivator::ForgetAbsentSellers() { ForgetVisitors(IsPresent); }

void SellStationActivator::OnEnterTrigger(Collider* other) {
    IInventory* inventory = FindVisitor(other, layer);
    ResourcePurchaser* purchaser = resourcePurchaser.Get();
    Station_Base<>* s = station.Get();
    if (!inventory || !purchaser || !s) return;
    ForgetAbsentSellers();
    const Seller seller(inventory);
    // A further collider of a body already being served finds the same inventory and starts no
    // second routine.
    if (FindEntry(seller)) return;
    repeatActionTime =
        timeBetweenPurchases.Evaluate(static_cast<float>(purchaser->PurchaseCount()));
    waitForActivationTime = WaitForSeconds(activationTime);
    waitForRepeatTime = WaitForSeconds(repeatActionTime);
    s->OnEnterStation.Invoke(s->ActivationTime());
    // The entry exists before the routine's first step runs inside the start call.
    stationCoroutines.emplace_back(seller, Coroutine());
    Coroutine routine = StartCoroutine(StationAction(seller));
    if (Entry* entry = FindEntry(seller)) entry->second = routine;
}

void SellStationActivator::OnExitTrigger(Collider* other) {
    IInventory* inventory = FindVisitor(other, layer);
    if (!inventory) return;
    const Seller seller(inventory);
    Entry* entry = FindEntry(seller);
    if (!entry) return;
    // The routine handle is taken before the cleanup below, which can move or remove entries and
    // leave the pointer stale.
    const Coroutine routine = entry->second;
    if (Station_Base<>* s = station.Get()) s->OnExitStation.Invoke();
    ForgetAbsentSellers();
    // The leaving seller is the last one.
    if (stationCoroutines.size() <= 1)
        if (ResourcePurchaser* purchaser = resourcePurchaser.Get()) purchaser->OnPurchaseDone();
    StopCoroutine(routine);
    EraseEntry(seller);
}

Routine SellStationActivator::StationAction(Seller seller) {
    co_await waitForActivationTime;
    for (;;) {
        IInventory* inventory = seller.Get();
        ResourcePurchaser* purchaser = resourcePurchaser.Get();
        // Ends without touching the list; the leftover entry goes at the next cleanup or at the
        // seller's exit.
        if (!inventory || !purchaser || !IsPresent(seller)) co_return;
        if (!purchaser->PurchaseItems(*inventory, inventory->IsPlayer())) {
            // Finished: the entry stays until the seller leaves, so it is not served again.
            ForgetAbsentSellers();
            // This seller is still listed, so a size of 1 means nobody else is there; with two
            // listed, the count carries on for the other.
            if (stationCoroutines.size() <= 1) purchaser->OnPurchaseDone();
            co_return;
        }
        co_await waitForRepeatTime;
        repeatActionTime =
            timeBetweenPurchases.Evaluate(static_cast<float>(purchaser->PurchaseCount()));
        waitForRepeatTime = WaitForSeconds(repeatActionTime);
    }
}

}  // namespace furrow
