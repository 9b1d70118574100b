#include "game/effects/AffordableGlow.h"

#include "engine/time/Time.h"
#include "game/core/GameResources.h"
#include "game/produce/Inventory.h"

namespace furrow {

void AffordableGlow::Update() {
    sinceSweep_ += Time::DeltaTime();
    if (sinceSweep_ < interval) return;
    GlowLine* glow = glowLine.Get();
    if (!glow || !IsAffordable()) return;
    sinceSweep_ = 0.0f;
    ++sweeps_;
    glow->Glow();
}

int AffordableGlow::HeldCash() const {
    const auto* handle = playerInventory.Get();
    const Tamarind::Inventory::Inventory* inventory =
        handle ? handle->ConnectedInventory() : nullptr;
    const InventoryItem_Cash* item = cashItem.Get();
    return inventory && item ? inventory->GetItemAmount(item->ItemName()) : 0;
}

bool AffordableGlow::IsAffordable() const {
    // A pad not shown (its farm still locked, say) is not on offer.
    const GlowLine* glow = glowLine.Get();
    if (!glow || !glow->gameObject()->ActiveInHierarchy()) return false;
    int remaining = 0;
    if (const Unlocker* u = unlocker.Get()) {
        // Paying already shows itself with flying coins; a dormant or hidden spot is not for sale.
        if (u->CurrentState() != Unlocker::State::Offered) return false;
        remaining = u->RemainingPrice();
    } else if (const FarmWorkerStation* s = workerStation.Get()) {
        const int level = LevelNumber::HasResourceObject() ? LevelNumber::Value() : 1;
        if (level < s->UnlockLevel() || s->HasUnlocked()) return false;
        remaining = s->RemainingPrice();
    } else {
        return false;
    }
    return remaining > 0 && HeldCash() >= remaining;
}

}  // namespace furrow
