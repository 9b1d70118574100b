#include "game/core/DelayedActionSequence.h"

namespace furrow {

void DelayedActionSequence::Run() {
    StopCoroutine(runCoroutine);
    runCoroutine = StartCoroutine(RunActions());
}

Routine DelayedActionSequence::RunActions() {
    // By index: a raised event may change the list.
    for (size_t i = 0; i < actions.size(); ++i) {
        if (actions[i].delay > 0.0f) co_await WaitForSeconds(actions[i].delay);
        if (i < actions.size()) actions[i].action.Invoke();
    }
}

}  // namespace furrow
