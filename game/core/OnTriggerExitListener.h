#pragma once
// Raises onTrigger with the other collider when another collider leaves the volume (or stops taking
// part while inside).
#include "game/core/TriggerTypes.h"

namespace furrow {

class OnTriggerExitListener : public OnTriggerListener {
public:
    void OnTriggerExit(Collider* other) override;
};

}  // namespace furrow
