#pragma once
// The event and base shared by the trigger listeners, and their registration.
#include "engine/content/ConfigurableEvent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"

namespace furrow {

// Raised with the other collider of a trigger pair.
using TriggerEvent = ConfigurableEvent<Collider*>;

// Base of the enter, stay and exit listeners: each raises onTrigger for its kind of trigger
// event, for wired calls and code listeners alike.
class OnTriggerListener : public Component {
public:
    ~OnTriggerListener() override = 0;

    TriggerEvent& OnTrigger() { return onTrigger; }

protected:
    TriggerEvent onTrigger;

private:
    friend void RegisterTriggerTypes();
};

inline OnTriggerListener::~OnTriggerListener() = default;

// Registers the trigger, enable and disable listeners, SimpleTrigger, TimedAction and
// TimedTrigger, once.
void RegisterTriggerTypes();

}  // namespace furrow
