/*
 * Reaches an Inventory through a collider's game object; a null collider yields null instead of
 * being dereferenced.
 */
#include "game/produce/ColliderExtensions.h"

#include "engine/scene/GameObject.h"

namespace furrow::ColliderExtensions {

Tamarind::Inventory::Inventory* GetInventory(const Collider* collider) {
    return collider ? collider->gameObject()->GetComponent<Tamarind::Inventory::Inventory>()
                    : nullptr;
}

}  // namespace furrow::ColliderExtensions
