/*
 * Takes an instance from the template's pool, or returns null without a template.
 */
#include "game/produce/PickupGraphics.h"

namespace furrow {

PickupGraphics* PickupGraphics::Create(PickupGraphics* graphicsTemplate) {
    return graphicsTemplate ? graphicsTemplate->Get<PickupGraphics>(true) : nullptr;
}

}  // namespace furrow
