/*
 * Collects the resources wired into the registry, initialises them in order and answers lookups by
 * exact class. Awake must run first: until then Instance is unset or the list is empty, and
 * lookups return null.
 */
#include "game/core/GameResourceManager.h"

#include <algorithm>
#include <typeinfo>

namespace furrow {

GameResource<>* FindResourceByType(std::type_index type) { return GameResourceManager::FindEventByType(type); }

GameResource<>* GameResourceManager::FindEventByType(std::type_index type) {
    GameResourceManager* registry = Instance.Get();
    if (!registry) return nullptr;
    for (GameResource<>* r : registry->dataSources)
        if (std::type_index(typeid(*r)) == type) return r;
    return nullptr;
}

void GameResourceManager::Awake() {
    Instance = this;
    dataSources.clear();
    for (GameResource<>* r : {static_cast<GameResource<>*>(cash.Get()), static_cast<GameResource<>*>(levelNumber.Get()),
                              static_cast<GameResource<>*>(playerMaxCapacity.Get()),
                              static_cast<GameResource<>*>(playerResourceCount.Get()),
                              static_cast<GameResource<>*>(playerSpeed.Get())})
        if (r) dataSources.push_back(r);
    // Sorted before any OnAwake call, since this order is the initialisation order. With orders 1,
    // 0, 0 for cash, levelNumber and playerMaxCapacity, the latter two run first and cash last.
    std::stable_sort(dataSources.begin(), dataSources.end(),
                     [](GameResource<>* a, GameResource<>* b) { return a->GetInitOrder() < b->GetInitOrder(); });
    for (GameResource<>* r : dataSources) r->OnAwake();
}

void GameResourceManager::OnDestroy() {
    for (GameResource<>* r : dataSources)
        if (r && r->IsAlive()) r->ClearEvents();
    // Another registry may have taken Instance in its own Awake; only the current holder clears
    // it.
    if (Instance == this) Instance.Reset();
}

}  // namespace furrow
