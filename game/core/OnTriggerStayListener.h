#pragma once
// Raises onTrigger with the other collider when each physics step in which another collider stays
// in the volume.
#include "game/core/TriggerTypes.h"

namespace furrow {

class OnTriggerStayListener : public OnTriggerListener {
public:
    void OnTriggerStay(Collider* other) override;
};

}  // namespace furrow
