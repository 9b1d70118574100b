/*
 * Builds two JSON arrays by walking the objects in play: one of resource carriers with their
 * packs, one of unlockables with their price, payment and place. The two functions share no state
 * and can be called in either order. The ordered JSON type keeps fields in the order they are
 * written here, and an id, resource or radius that is absent becomes null instead of being left
 * out.
 */
#include "game/resources/ResourceStateDump.h"

#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/Pool.h"
#include "game/resources/ResourceManager.h"
#include "game/unlocking/Unlockable.h"

namespace furrow {

using json = nlohmann::ordered_json;

json ResourceHoldersState(const World& world) {
    json holders = json::array();
    Pool::ForEachObjectInPlay(world, [&](GameObject* go) {
        std::vector<IResourceCarrier*> carriers;
        go->GetComponents(carriers);
        // An object with several carriers gives one entry for each, all with the same object name.
        for (IResourceCarrier* carrier : carriers) {
            json id = go->Name();
            if (auto* manager = dynamic_cast<ResourceManager*>(carrier)) {
                const std::string key = manager->SaveKey();
                // The prefix is cut by length alone, ten characters, so "resources_barn" becomes
                // "barn". A key that is neither empty nor that long makes substr throw.
                id = key.empty() ? json(nullptr) : json(key.substr(std::string("resources_").size()));
            }
            json packs = json::array();
            for (const auto& pack : carrier->Resources()) {
                const ResourceInfo* info = pack->GetResourceInfo();
                packs.push_back({{"id", info ? json(info->id) : json(nullptr)}, {"count", pack->count}});
            }
            holders.push_back({{"id", id}, {"object", go->Name()}, {"packs", packs}});
        }
        return true;
    });
    return holders;
}

json UnlockablesState(const World& world) {
    json out = json::array();
    Pool::ForEachObjectInPlay(world, [&](GameObject* go) {
        if (auto* u = go->GetComponent<Unlockable>()) {
            const Vector3 p = go->transform()->Position();
            const ResourceInfo* info = u->RequiredResource();
            // The pay volume, when it is a sphere on the unlockable itself.
            const auto* volume = go->GetComponent<SphereCollider>();
            // The key must hold at least the prefix's eleven characters, or substr throws
            // std::out_of_range.
            out.push_back({{"id", u->PlayerPrefsKey().substr(std::string("unlockable_").size())},
                           {"paid", u->PaidPrice()},
                           {"price", u->Price()},
                           {"unlocked", u->IsUnlocked()},
                           {"resource", info ? json(info->id) : json(nullptr)},
                           {"position", json::array({p.x, p.y, p.z})},
                           {"radius", volume ? json(volume->Radius()) : json(nullptr)}});
        }
        return true;
    });
    return out;
}

}  // namespace furrow
