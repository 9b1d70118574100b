#pragma once
// One asset per tool kind; kinds are matched by asset identity, the value only tells the
// harvester apart.
#include "engine/content/Asset.h"
#include "game/farming/ToolType.h"

namespace furrow {

class ToolTypeEnum : public Asset {
public:
    ToolType toolType = ToolType::Harvester;

    ToolType Type() const { return toolType; }
};

}  // namespace furrow
