#pragma once
// A counted holder of resource packs that can keep itself in the key-value store, under
// "resources_" + its id provider's id, as {"list":[{"id":..,"count":..},..]}.
//
// Packs are unique per kind and keep the order kinds first came in; a pack whose count falls
// to zero or below leaves the list. With `save` on it loads before its first frame and stores
// itself after every change from then on (the store commits once per frame), and on destroy,
// pause and quit. A stored value that is not such a list is set aside under the key +
// ".corrupt", reported once on the engine log, and the holder starts empty.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/resources/IDProvider.h"
#include "game/resources/IResourceCarrier.h"
#include "game/resources/ResourceInfoDatabase.h"

namespace furrow {

class ResourceManager : public Component, public IResourceCarrier {
public:
    const std::vector<ResourcePackPtr>& Resources() const override { return resources; }

    // discreet: no ResourceAdded (loading, quiet transfers).
    virtual void AddResource(ResourceInfo* info, int count, const Vector3& position, bool discreet);
    virtual void AddResource(ResourceInfo* info, int count, bool discreet);
    void AddResource(ResourceInfo* info, int count) override;
    void RemoveResource(ResourceInfo* info, int count) override;
    bool HasResource(ResourceInfo* info, int count) const override;
    int GetResourceCount(ResourceInfo* info) const override;
    GameObject* CarrierObject() const override { return gameObject(); }

    // The key, or empty when the manager does not save.
    std::string SaveKey() const;

    void Start() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    // Editor values.
    bool save = false;
    Ref<IDProvider> idProvider;
    Ref<ResourceInfoDatabase> resourceInfoDatabase;

protected:
    ResourcePack* Find(const ResourceInfo* info) const;
    std::vector<ResourcePackPtr> resources;

private:
    void LoadResources();
    void SaveResources();
    void Changed();

    // Saving waits for the load: before it a save would overwrite what is stored with what was
    // added before the first frame, which the load then clears anyway.
    bool loaded_ = false;
    bool loading_ = false;
    std::string text_;
};

}  // namespace furrow
