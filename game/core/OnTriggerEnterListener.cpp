/*
 * Hands the entering collider unchanged to the inherited onTrigger event.
 */
#include "game/core/OnTriggerEnterListener.h"

namespace furrow {

void OnTriggerEnterListener::OnTriggerEnter(Collider* other) {
    onTrigger.Invoke(other);
}

}  // namespace furrow
