#pragma once
// Hands resource carriers that enter, stay in or leave its trigger volume to events wired in
// content. Only a collider of a rigid body whose object carries one counts, and only events
// with a wired call fire (listeners added from code alone do not make it fire).
#include "engine/content/ConfigurableEvent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "game/resources/IResourceCarrier.h"

namespace furrow {

class ActionTrigger : public Component {
public:
    using ActionEvent = ConfigurableEvent<IResourceCarrier*>;

    void OnTriggerEnter(Collider* other) override { Fire(onTriggerEnter, other); }
    void OnTriggerStay(Collider* other) override { Fire(onTriggerStay, other); }
    void OnTriggerExit(Collider* other) override { Fire(onTriggerExit, other); }

    ActionEvent onTriggerEnter;
    ActionEvent onTriggerStay;
    ActionEvent onTriggerExit;

    // The carrier on the rigid body of that collider, or none.
    static IResourceCarrier* CarrierOf(const Collider* other);

private:
    static void Fire(const ActionEvent& event, Collider* other);
};

}  // namespace furrow
