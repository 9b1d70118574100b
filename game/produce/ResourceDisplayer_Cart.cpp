/*
 * Keeps the length and look of the train in step with the inventory. Awake finds both components
 * and subscribes to item changes, Start fills the pools and builds the first train, and each later
 * change runs UpdateCarts again, which counts afresh instead of tracking differences.
 */
#include "game/produce/ResourceDisplayer_Cart.h"

#include <algorithm>

#include "game/core/Pool.h"
#include "game/produce/Cart.h"
#include "game/produce/CartManager.h"
#include "game/produce/Inventory.h"
#include "game/produce/Pickup.h"
#include "game/produce/ScriptableInventoryItem.h"

namespace furrow {

void ResourceDisplayer_Cart::Awake() {
    inventory = GetComponent<Tamarind::Inventory::Inventory>();
    cartManager = GetComponent<CartManager>();
    if (auto* inv = inventory.Get())
        inv->ItemValueChangedEvent.Add(this, &ResourceDisplayer_Cart::OnInventoryChanged);
    present_.reserve(validItems.size());
}

void ResourceDisplayer_Cart::Start() {
    // The longest train and a model of each kind on every cart are made with the level, not
    // while the harvest fills the train.
    if (CartManager* manager = cartManager.Get(); manager && manager->cartPrefab) {
        const int most = std::max(maxCartCount, 0);
        Pool::Reserve(manager->cartPrefab.Get(), most);
        for (const Ref<ScriptableInventoryItem>& ref : validItems) {
            const ScriptableInventoryItem* item = ref.Get();
            const Pickup* pickup =
                item && item->PickupPrefab() ? item->PickupPrefab()->GetComponent<Pickup>() : nullptr;
            // Each kind gets a full train's worth of models, since one kind alone may fill every
            // cart.
            if (PickupGraphics* model = pickup ? pickup->Graphics() : nullptr)
                Pool::Reserve(model, most);
        }
    }
    UpdateCarts();
}

void ResourceDisplayer_Cart::OnDestroy() {
    if (auto* inv = inventory.Get())
        inv->ItemValueChangedEvent.Remove(this, &ResourceDisplayer_Cart::OnInventoryChanged);
}

void ResourceDisplayer_Cart::OnInventoryChanged(const std::string&, int, int, Transform*) {
    UpdateCarts();
}

void ResourceDisplayer_Cart::UpdateCarts() {
    const auto* inv = inventory.Get();
    CartManager* manager = cartManager.Get();
    if (!inv || !manager) return;
    present_.clear();
    int total = 0;
    for (const Ref<ScriptableInventoryItem>& ref : validItems) {
        ScriptableInventoryItem* item = ref.Get();
        int amount = 0;
        if (!item || !inv->HasItem(item->ItemName(), amount)) continue;
        present_.push_back(item);
        total += amount;
    }
    // Integer division counts full loads only: with 10 per cart and at most 5 carts, 9 units give
    // 0, 37 give 3 and 80 are capped at 5. The inner max keeps a setting of 0 from dividing by
    // zero.
    const int target =
        std::max(std::min(total / std::max(resourceCountPerCart, 1), maxCartCount), 0);
    const int shown = std::min(static_cast<int>(present_.size()), target);
    const int diff = target - static_cast<int>(manager->Carts().size());
    for (int i = 0; i < -diff; ++i) manager->RemoveCart();
    for (int i = 0; i < diff; ++i) manager->AddCart();
    const auto& carts = manager->Carts();
    // Two kinds on four carts make shown 2, so carts 0 to 3 take entries 0, 1, 1, 1. A target
    // above zero needs a positive total, hence at least one entry in present_.
    for (size_t i = 0; i < carts.size(); ++i)
        if (Cart* cart = carts[i].Get())
            cart->SetGraphics(present_[std::min(static_cast<int>(i), shown - 1)]);
}

}  // namespace furrow
