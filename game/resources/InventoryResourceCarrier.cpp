/*
 * Presents the inventory on the same object as resource packs, matching item names to kind ids.
 * The inventory owns the amounts: adding and removing go to it, and its change event comes back
 * through OnItemChanged, which rebuilds the pack list before raising the carrier's own events. A
 * question about one kind is answered from the inventory directly, not from the packs.
 */
#include "game/resources/InventoryResourceCarrier.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/GameResources.h"

namespace furrow {

void InventoryResourceCarrier::Awake() {
    inventory_ = GetComponent<Tamarind::Inventory::Inventory>();
    // Must come before Rebuild, which picks from these packs and makes none itself.
    if (const ResourceInfoDatabase* db = resourceInfoDatabase.Get())
        for (const auto& kind : db->resourceInfos)
            if (kind) packs_.push_back(std::make_shared<ResourcePack>(kind.Get(), 0));
    if (auto* inventory = inventory_.Get())
        inventory->ItemValueChangedEvent.Add(this, &InventoryResourceCarrier::OnItemChanged);
    // Takes in what the inventory already holds at this point, for which no change event reaches
    // this object.
    Rebuild();
}

void InventoryResourceCarrier::OnDestroy() {
    if (auto* inventory = inventory_.Get())
        inventory->ItemValueChangedEvent.Remove(this, &InventoryResourceCarrier::OnItemChanged);
}

void InventoryResourceCarrier::Rebuild() {
    resources_.clear();
    const auto* inventory = inventory_.Get();
    if (!inventory) return;
    // In the inventory's own order, which is the order the kinds first came in.
    for (const auto& [name, amount] : inventory->InventoryItems()) {
        if (amount <= 0) continue;
        // An item that matches no kind is left out; if two kinds share an id, the first in the
        // database gets the amount.
        for (const auto& pack : packs_)
            if (const ResourceInfo* kind = pack->GetResourceInfo(); kind && kind->id == name) {
                pack->count = amount;
                resources_.push_back(pack);
                break;
            }
    }
}

void InventoryResourceCarrier::OnItemChanged(const std::string& itemName, int oldValue, int newValue,
                                             Transform* origin) {
    Rebuild();
    // The pack already carries the new count here. A rise from 3 to 5 raises both events, a fall
    // from 5 to 3 only ResourcesUpdated.
    if (newValue > oldValue)
        for (const auto& pack : resources_)
            if (pack->GetResourceInfo()->id == itemName) {
                // The origin can be null, as it is for this class's own calls to the inventory;
                // the carrier's position then takes its place.
                ResourceAdded.Invoke(pack.get(), origin ? origin->Position() : transform()->Position());
                break;
            }
    ResourcesUpdated.Invoke();
}

void InventoryResourceCarrier::AddResource(ResourceInfo* info, int count) {
    auto* inventory = inventory_.Get();
    if (!inventory || !info || count <= 0) return;
    inventory->Add(info->id, count, nullptr);
    if (movesCarriedCount && PlayerResourceCount::HasResourceObject())
        PlayerResourceCount::SetValue(PlayerResourceCount::Value() + count);
}

void InventoryResourceCarrier::RemoveResource(ResourceInfo* info, int count) {
    auto* inventory = inventory_.Get();
    if (!inventory || !info || count <= 0) return;
    // Never more than is held: the inventory refuses an overdraw outright.
    const int taken = std::min(count, inventory->GetItemAmount(info->id));
    // Asked for 10 with 4 held, this takes 4. With none held, the carried count stays untouched
    // too.
    if (taken <= 0) return;
    inventory->Remove(info->id, taken, nullptr);
    // The carried count is kept apart from the inventory and may be the smaller: 3 carried less 4
    // taken gives 0, not -1.
    if (movesCarriedCount && PlayerResourceCount::HasResourceObject())
        PlayerResourceCount::SetValue(std::max(0, PlayerResourceCount::Value() - taken));
}

int InventoryResourceCarrier::GetResourceCount(ResourceInfo* info) const {
    const auto* inventory = inventory_.Get();
    return inventory && info ? inventory->GetItemAmount(info->id) : 0;
}

// A count of zero is met even without an inventory or a kind, since the amount is then 0.
bool InventoryResourceCarrier::HasResource(ResourceInfo* info, int count) const {
    return GetResourceCount(info) >= count;
}

}  // namespace furrow
