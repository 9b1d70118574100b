/*
 * Puts the old tool away before the new one starts, and tells listeners last.
 */
#include "game/farming/ToolManager.h"

#include "game/farming/Tool.h"

namespace furrow {

void ToolManager::SetEquippedTool(Tool* value) {
    if (value != equippedTool_.Get()) {
        if (Tool* previous = equippedTool_.Get()) previous->Unequip();
        equippedTool_ = value;
    }
    if (Tool* tool = equippedTool_.Get()) tool->Equip(this);
    // Read back from the Ref, since the first work tick inside Equip may already have changed the
    // equipped tool.
    isToolEquipped_ = static_cast<bool>(equippedTool_.Get());
    ToolChanged.Invoke();
}

}  // namespace furrow
