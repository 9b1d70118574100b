#pragma once
// What a farm is made of beyond its plants: its produce, its unlock handle, where workers
// stand and how large it is.
#include <vector>

#include "engine/scene/Component.h"

namespace furrow {

class ScriptableInventoryItem;
class Transform;
class UnlockableHandler;

class FarmDataContainer : public Component {
public:
    Ref<ScriptableInventoryItem> inventoryItem;
    Ref<UnlockableHandler> unlockableHandler;
    std::vector<Ref<Transform>> workerPoint;
    Ref<Transform> center;
    float FarmRadious = 5.0f;
};

}  // namespace furrow
