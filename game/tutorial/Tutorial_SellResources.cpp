/*
 * Tests one condition before the pointer and at each later check; a missing count resource also
 * ends the step.
 */
#include "game/tutorial/Tutorial_SellResources.h"

#include "game/core/GameResources.h"

namespace furrow {

Routine Tutorial_SellResources::TutorialProcess() {
    auto done = [] { return !PlayerResourceCount::HasResourceObject() || PlayerResourceCount::Value() <= 0; };
    if (done()) co_return;
    ShowPointer();
    while (!done()) co_await NextCheck();
}

}  // namespace furrow
