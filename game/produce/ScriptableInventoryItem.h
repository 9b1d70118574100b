#pragma once
// An item kind as content: its id is the key of its count in every inventory and in the
// stored JSON, so it never changes once released.
#include <string>

#include "engine/content/Asset.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Sprite.h"
#include "game/produce/IInventoryItem.h"

namespace furrow {

class ScriptableInventoryItem : public Asset, public Tamarind::Inventory::IInventoryItem {
public:
    const std::string& ItemName() const override { return id; }
    const Sprite& Icon() const { return icon; }
    const Sprite& HighlightedIcon() const { return highlightedIcon; }
    // The ground pickup template of this kind.
    GameObject* PickupPrefab() const { return pickupPrefab.Get(); }
    int DefaultValue() const { return defaultValue; }
    bool AlwaysDisplayUI() const { return alwaysDisplayUI; }

    std::string id;
    // Given to the player on the first run only.
    int defaultValue = 0;
    bool alwaysDisplayUI = false;
    Sprite icon;
    Sprite highlightedIcon;
    Ref<GameObject> pickupPrefab;
};

}  // namespace furrow
