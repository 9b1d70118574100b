#pragma once
// A resource kind of the counted holders (the second model beside the item inventory). Its id
// is the stored form of a reference to it, so it never changes once released.
#include <memory>
#include <string>

#include "engine/content/Asset.h"
#include "engine/ui/Sprite.h"

namespace furrow {

class ResourcePickup;

class ResourceInfo : public Asset {
public:
    // A counted amount of one kind. Holders keep packs by pointer: whoever reads a pack sees its
    // later counts.
    class ResourcePack {
    public:
        struct SerializableResourcePack {
            SerializableResourcePack(std::string id, int count) : id(std::move(id)), count(count) {}
            const std::string& Id() const { return id; }
            int Count() const { return count; }
            std::string id;
            int count = 0;
        };

        ResourcePack(ResourceInfo* info, int count) : resourceInfo(info), count(count) {}
        ResourcePack(const ResourcePack& other) = default;

        ResourceInfo* GetResourceInfo() const { return resourceInfo.Get(); }
        int Count() const { return count; }
        void SetCount(int value) { count = value; }
        // The stored form; only meaningful while the kind is alive.
        SerializableResourcePack GetSerializable() const;

        Ref<ResourceInfo> resourceInfo;
        int count = 0;
    };

    const std::string& Id() const { return id; }
    const Sprite& Icon() const { return icon; }
    const Sprite& HighlightedIcon() const { return highlightedIcon.Empty() ? icon : highlightedIcon; }
    ResourcePickup* PickupPrefab() const;

    std::string id;
    Sprite icon;
    Sprite highlightedIcon;
    Ref<ResourcePickup> pickupPrefab;
};

using ResourcePack = ResourceInfo::ResourcePack;
using ResourcePackPtr = std::shared_ptr<ResourcePack>;

}  // namespace furrow
