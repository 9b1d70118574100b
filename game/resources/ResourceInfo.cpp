/*
 * Turns a pack into its stored id and count, with an empty id once the kind is gone, and resolves
 * a kind's pickup prefab.
 */
#include "game/resources/ResourceInfo.h"

#include "game/produce/ResourcePickup.h"

namespace furrow {

ResourceInfo::ResourcePack::SerializableResourcePack ResourceInfo::ResourcePack::GetSerializable()
    const {
    const ResourceInfo* info = resourceInfo.Get();
    return SerializableResourcePack(info ? info->id : std::string(), count);
}

ResourcePickup* ResourceInfo::PickupPrefab() const { return pickupPrefab.Get(); }

}  // namespace furrow
