/*
 * Tests Done before showing the pointer and again at each check, so a goal already met shows
 * nothing.
 */
#include "game/tutorial/Tutorial_HarvestFirstFarm.h"

#include "game/core/GameResources.h"

namespace furrow {

bool Tutorial_HarvestFirstFarm::Done() const {
    if (shouldResourceBeFull) return !PlayerResourceCount::HasResourceObject() || PlayerResourceCount::IsResourceFull();
    const Farm* farm = firstFarm.Get();
    if (!farm) return true;
    const FarmState* state = farm->CurrentState();
    // A farm with no state yet counts as unfinished, while a missing farm ends the step.
    return state && state->State() == FarmState::StateEnum::resting;
}

Routine Tutorial_HarvestFirstFarm::TutorialProcess() {
    if (Done()) co_return;
    ShowPointer();
    while (!Done()) co_await NextCheck();
}

}  // namespace furrow
