/*
 * Distinct only by type; all members come from ScriptableInventoryItem.
 */
#pragma once
#include "game/produce/ScriptableInventoryItem.h"

namespace furrow {

class InventoryItem_Flower0 : public ScriptableInventoryItem {};

}  // namespace furrow
