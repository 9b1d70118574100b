/*
 * Nothing is added or overridden; only the type differs.
 */
#pragma once
#include "game/produce/ScriptableInventoryItem.h"

namespace furrow {

class InventoryItem_SunFlower : public ScriptableInventoryItem {};

}  // namespace furrow
