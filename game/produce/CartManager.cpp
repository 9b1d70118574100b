/*
 * Keeps the train as a stack: AddCart hangs a new cart on the last one and RemoveCart takes that
 * last one off, while tire rolling is passed on to each cart still listed.
 */
#include "game/produce/CartManager.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/produce/Cart.h"

namespace furrow {

void CartManager::AddCart() {
    Cart* prefab = cartPrefab.Get();
    if (!prefab) return;
    Cart* last = carts_.empty() ? nullptr : carts_.back().Get();
    // The first cart is placed in cartParent's space; without one, in the towing body's.
    Transform* frame = last ? last->transform() : cartParent.Get();
    if (!frame && firstConnectedBody) frame = firstConnectedBody->transform();
    if (!frame) frame = transform();
    // The prefab's own position serves as an offset in the frame's space: with (0, 0, -2) and
    // unrotated, unscaled frames, each cart lands 2 behind the one before.
    const Vector3 position = frame->TransformPoint(prefab->transform()->Position());
    const Quaternion rotation = frame->Rotation();
    Rigidbody* anchor = last ? last->Rigidbody() : firstConnectedBody.Get();
    if (Cart* cart =
            Cart::Create(prefab, cartParent.Get(), position, rotation, anchor, connectPoint))
        carts_.emplace_back(cart);
}

void CartManager::RemoveCart() {
    if (carts_.empty()) return;
    Ref<Cart> cart = carts_.back();
    // Leaves the list before hiding, so it gets no more tire updates.
    carts_.pop_back();
    if (Cart* c = cart.Get()) c->Disable();
}

void CartManager::RollCartsTires(float speed, const Vector3& forward, const Vector3& directio,
                                 const Vector3& up) {
    for (const Ref<Cart>& cart : carts_)
        if (Cart* c = cart.Get()) c->HandleTires(speed, forward, directio, up);
}

}  // namespace furrow
