#pragma once
// Decides the train from the inventory on its object: one cart per resourceCountPerCart of the
// valid items held (at most maxCartCount), cart i showing the i-th kind held in validItems
// order and the carts beyond the kinds held the last kind. Cash and other items make no carts.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace furrow {

namespace Tamarind::Inventory {
class Inventory;
}
class CartManager;
class ScriptableInventoryItem;
class Transform;

class ResourceDisplayer_Cart : public Component {
public:
    // Editor values.
    std::vector<Ref<ScriptableInventoryItem>> validItems;
    int resourceCountPerCart = 10;  // at least 1
    int maxCartCount = 5;           // at least 1

    void UpdateCarts();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnInventoryChanged(const std::string& item, int oldValue, int newValue, Transform* origin);

    Ref<Tamarind::Inventory::Inventory> inventory;
    Ref<CartManager> cartManager;
    std::vector<ScriptableInventoryItem*> present_;  // kept to refresh without allocating
};

}  // namespace furrow
