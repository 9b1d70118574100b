#pragma once
// Runs a glow sweep over a pay pad now and then while the player carries enough cash to pay
// what is left of its price: an unlock spot on offer, or a worker station open at this level
// whose worker is not hired yet.
#include "engine/scene/Component.h"
#include "game/effects/GlowLine.h"
#include "game/produce/InventoryItem_Cash.h"
#include "game/produce/ScriptableInventory.h"
#include "game/stations/FarmWorkerStation.h"
#include "game/unlocking/Unlocker.h"

namespace furrow {

class AffordableGlow : public Component {
public:
    // Editor values.
    Ref<GlowLine> glowLine;
    Ref<Unlocker> unlocker;  // or
    Ref<FarmWorkerStation> workerStation;
    Ref<Tamarind::Inventory::ScriptableInventory> playerInventory;
    Ref<InventoryItem_Cash> cashItem;
    float interval = 1.8f;  // seconds from one sweep's start to the next

    void Update() override;
    // Shown, for sale, and the carried cash covers what is left of the price.
    bool IsAffordable() const;
    int Sweeps() const { return sweeps_; }

private:
    int HeldCash() const;

    float sinceSweep_ = 0.0f;
    int sweeps_ = 0;
};

}  // namespace furrow
