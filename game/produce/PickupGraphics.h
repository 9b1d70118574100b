#pragma once
// The visible model of a pickup. Carts, payments and unlockables borrow it as a template.
#include "game/core/PooledMonobehaviour.h"

namespace furrow {

class PickupGraphics : public PooledMonobehaviour {
public:
    // An activated instance from the template's pool.
    static PickupGraphics* Create(PickupGraphics* graphicsTemplate);
};

}  // namespace furrow
