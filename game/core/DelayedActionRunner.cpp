/*
 * Each Run starts its own routine, which waits and then raises the action.
 */
#include "game/core/DelayedActionRunner.h"

#include "engine/time/Routine.h"

namespace furrow {

void DelayedActionRunner::Run() {
    // The lambda captures nothing: parameters are copied into the routine's frame, while captures
    // would die with the temporary lambda before the wait ends. The delay is therefore fixed when
    // Run is called.
    StartCoroutine([](DelayedActionRunner* self, float seconds) -> Routine {
        co_await WaitForSeconds(seconds);
        self->action.Invoke();
    }(this, delay));
}

}  // namespace furrow
