/*
 * Routes showing and hiding through the virtual Enable and Disable, so a subclass can put a
 * transition in place of the immediate switch.
 */
#include "game/farming/PlantGraphics.h"

namespace furrow {

void PlantGraphics::SetActive(bool active) {
    if (active)
        Enable();
    else
        Disable();
}

void PlantGraphics::Enable() {
    gameObject()->SetActive(true);
}

void PlantGraphics::Disable() {
    gameObject()->SetActive(false);
}

}  // namespace furrow
