#pragma once
// Dresses the level it is placed in once it starts: a glow sweep on every pay pad (shown
// while the player can afford it), camera facers on lock signs and price tags, and distance
// culling of decorations. Done here rather than object by object in the scene, so the map can
// change without re-wiring each sign and tree.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/produce/InventoryItem_Cash.h"
#include "game/produce/ScriptableInventory.h"

namespace furrow {

class LevelEffects : public Component {
public:
    // Editor values.
    Ref<Tamarind::Inventory::ScriptableInventory> playerInventory;
    Ref<InventoryItem_Cash> cashItem;
    std::vector<std::string> padNames{"Pad", "Disc"};
    float glowDuration = 0.9f;
    float glowInterval = 1.8f;
    bool faceSigns = true;
    // Objects named with one of these prefixes are decorations; their drawing stops farther
    // than cullDistance from the camera.
    std::vector<std::string> decorationPrefixes{"Tree", "Rock"};
    float cullDistance = 55.0f;

    void Start() override;

    int Glows() const { return glows_; }
    int Facers() const { return facers_; }
    int Cullers() const { return cullers_; }

private:
    void AddGlow(GameObject* owner, GameObject* root, Component* payable);
    void Face(GameObject* sign);

    int glows_ = 0;
    int facers_ = 0;
    int cullers_ = 0;
};

}  // namespace furrow
