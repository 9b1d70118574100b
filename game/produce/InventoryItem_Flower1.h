/*
 * Inherits everything unchanged and differs only in its type.
 */
#pragma once
#include "game/produce/ScriptableInventoryItem.h"

namespace furrow {

class InventoryItem_Flower1 : public ScriptableInventoryItem {};

}  // namespace furrow
