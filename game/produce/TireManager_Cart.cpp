/*
 * Finds the cart among its parents once the base is awake, and holds the Created subscription from
 * Awake until OnDestroy removes it.
 */
#include "game/produce/TireManager_Cart.h"

#include "engine/scene/GameObject.h"
#include "game/produce/Cart.h"

namespace furrow {

void TireManager_Cart::Awake() {
    TireManager::Awake();
    cart = gameObject()->GetComponentInParent<Cart>();
    if (Cart* c = cart.Get()) c->Created.Add(this, &TireManager_Cart::OnCartCreated);
}

void TireManager_Cart::OnDestroy() {
    if (Cart* c = cart.Get()) c->Created.Remove(this, &TireManager_Cart::OnCartCreated);
}

}  // namespace furrow
