/*
 * Hands the staying collider unchanged to the inherited onTrigger event.
 */
#include "game/core/OnTriggerStayListener.h"

namespace furrow {

void OnTriggerStayListener::OnTriggerStay(Collider* other) {
    onTrigger.Invoke(other);
}

}  // namespace furrow
