#pragma once
// Raises onTrigger with the other collider when another collider enters the volume.
#include "game/core/TriggerTypes.h"

namespace furrow {

class OnTriggerEnterListener : public OnTriggerListener {
public:
    void OnTriggerEnter(Collider* other) override;
};

}  // namespace furrow
