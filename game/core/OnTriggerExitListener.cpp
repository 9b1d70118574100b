/*
 * Hands the leaving collider unchanged to the inherited onTrigger event.
 */
#include "game/core/OnTriggerExitListener.h"

namespace furrow {

void OnTriggerExitListener::OnTriggerExit(Collider* other) {
    onTrigger.Invoke(other);
}

}  // namespace furrow
