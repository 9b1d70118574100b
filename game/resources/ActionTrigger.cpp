/*
 * Finds the carrier behind a collider and passes it to the matching event.
 */
#include "game/resources/ActionTrigger.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"

namespace furrow {

IResourceCarrier* ActionTrigger::CarrierOf(const Collider* other) {
    Rigidbody* body = other ? other->AttachedRigidbody() : nullptr;
    return body ? body->gameObject()->GetComponent<IResourceCarrier>() : nullptr;
}

void ActionTrigger::Fire(const ActionEvent& event, Collider* other) {
    // Tested first, so a trigger with nothing wired skips the body and component lookup.
    if (event.GetPersistentEventCount() == 0) return;
    if (IResourceCarrier* carrier = CarrierOf(other)) event.Invoke(carrier);
}

}  // namespace furrow
