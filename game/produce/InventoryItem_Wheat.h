/*
 * An empty subclass that gives the kind its type.
 */
#pragma once
#include "game/produce/ScriptableInventoryItem.h"

namespace furrow {

class InventoryItem_Wheat : public ScriptableInventoryItem {};

}  // namespace furrow
