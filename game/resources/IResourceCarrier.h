#pragma once
// Anything that holds resource packs and hands them over: the resource manager, or the player's
// inventory seen as packs. The events live here so that every carrier raises the same ones.
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Delegate.h"
#include "game/resources/ResourceInfo.h"

namespace furrow {

class GameObject;

class IResourceCarrier {
public:
    virtual ~IResourceCarrier() = default;

    // After every change of the list or of a count.
    Delegate<> ResourcesUpdated;
    // A count grew; the position is where the resources came from.
    Delegate<ResourcePack*, Vector3> ResourceAdded;

    virtual const std::vector<ResourcePackPtr>& Resources() const = 0;
    virtual void AddResource(ResourceInfo* info, int count) = 0;
    virtual void RemoveResource(ResourceInfo* info, int count) = 0;
    virtual bool HasResource(ResourceInfo* info, int count) const = 0;
    virtual int GetResourceCount(ResourceInfo* info) const = 0;
    virtual GameObject* CarrierObject() const = 0;
};

}  // namespace furrow
