/*
 * Waits one frame, marks the farm's plants as seeded at full health, then notifies the farm once
 * for all of them.
 */
#include "game/farming/FarmForcer.h"

#include "game/farming/Farm.h"
#include "game/farming/Plant.h"

namespace furrow {

void FarmForcer::Awake() {
    farm = gameObject()->GetComponent<Farm>();
}

void FarmForcer::Start() {
    StartCoroutine(Force());
}

Routine FarmForcer::Force() {
    co_await NextFrame();
    if (!farm) co_return;
    // A copy, so the loop holds even if the farm's own list changes meanwhile.
    const std::vector<Plant*> plants = farm->Plants();
    for (Plant* plant : plants) {
        plant->SetIsSeeded(true);
        plant->SetNonInvokeHealth(plant->MaxHealth());
    }
    farm->OnHealthChanged();
}

}  // namespace furrow
