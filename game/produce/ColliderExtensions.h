#pragma once
#include "engine/physics/Collider.h"
#include "game/produce/Inventory.h"

namespace furrow::ColliderExtensions {

// The inventory on the collider's own object, or none.
Tamarind::Inventory::Inventory* GetInventory(const Collider* collider);

}  // namespace furrow::ColliderExtensions
