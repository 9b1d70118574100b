/*
 * Passes each volume event's collider on to the delegate of the same kind, and looks up this
 * object's own collider again on every enable.
 */
#include "game/core/SimpleTrigger.h"

namespace furrow {

void SimpleTrigger::OnEnable() {
    myCollider_.Reset(GetComponent<Collider>());
}

void SimpleTrigger::OnTriggerEnter(Collider* other) {
    onTriggerEnterEvent.Invoke(other);
}
void SimpleTrigger::OnTriggerStay(Collider* other) {
    onTriggerStayEvent.Invoke(other);
}
void SimpleTrigger::OnTriggerExit(Collider* other) {
    onTriggerExitEvent.Invoke(other);
}

}  // namespace furrow
