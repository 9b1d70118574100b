/*
 * A separate type whose whole behaviour comes from its base.
 */
#pragma once
#include "game/produce/ScriptableInventoryItem.h"

namespace furrow {

class InventoryItem_Corn : public ScriptableInventoryItem {};

}  // namespace furrow
