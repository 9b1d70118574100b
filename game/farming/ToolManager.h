#pragma once
// Holds the one tool its owner has equipped.
#include "engine/scene/Component.h"
#include "engine/scene/Delegate.h"

namespace furrow {

class Tool;

class ToolManager : public Component {
public:
    Delegate<> ToolChanged;

    bool IsToolEquipped() const { return isToolEquipped_; }
    virtual Tool* EquippedTool() const { return equippedTool_.Get(); }
    // Puts the previous tool away when it differs, then equips `value` (none is allowed).
    virtual void SetEquippedTool(Tool* value);

private:
    bool isToolEquipped_ = false;
    Ref<Tool> equippedTool_;
};

}  // namespace furrow
