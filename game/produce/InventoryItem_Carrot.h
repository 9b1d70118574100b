/*
 * Adds no members; gives this item kind its own type.
 */
#pragma once
#include "game/produce/ScriptableInventoryItem.h"

namespace furrow {

class InventoryItem_Carrot : public ScriptableInventoryItem {};

}  // namespace furrow
