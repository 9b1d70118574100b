#pragma once
// The item inventory on this object seen as resource packs, one per kind of the database that
// it holds (a kind's id is its item name), so that whatever takes packs from a carrier can be
// paid with the vehicle's produce. With `movesCarriedCount`, what is added or taken also moves
// the player's carried count, as selling does.
#include <vector>

#include "engine/scene/Component.h"
#include "game/produce/Inventory.h"
#include "game/resources/IResourceCarrier.h"
#include "game/resources/ResourceInfoDatabase.h"

namespace furrow {

class InventoryResourceCarrier : public Component, public IResourceCarrier {
public:
    void Awake() override;
    void OnDestroy() override;

    const std::vector<ResourcePackPtr>& Resources() const override { return resources_; }
    void AddResource(ResourceInfo* info, int count) override;
    void RemoveResource(ResourceInfo* info, int count) override;
    bool HasResource(ResourceInfo* info, int count) const override;
    int GetResourceCount(ResourceInfo* info) const override;
    GameObject* CarrierObject() const override { return gameObject(); }

    // Editor values.
    Ref<ResourceInfoDatabase> resourceInfoDatabase;
    bool movesCarriedCount = true;

private:
    void Rebuild();
    void OnItemChanged(const std::string& itemName, int oldValue, int newValue, Transform* origin);
    Ref<Tamarind::Inventory::Inventory> inventory_;
    std::vector<ResourcePackPtr> resources_;
    // One pack object per kind for the whole run: a holder of a pack sees its later counts.
    std::vector<ResourcePackPtr> packs_;
};

}  // namespace furrow
