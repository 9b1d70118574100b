/*
 * Gives content the names by which it creates trigger components, fills their fields and wires
 * their handlers. The shared listener base comes first, and the enter, stay and exit kinds take
 * their field from it. A second call does nothing.
 */
#include "game/core/TriggerTypes.h"

#include "engine/content/FieldTraits.h"
#include "game/core/OnDisableListener.h"
#include "game/core/OnEnableListener.h"
#include "game/core/OnTriggerEnterListener.h"
#include "game/core/OnTriggerExitListener.h"
#include "game/core/OnTriggerStayListener.h"
#include "game/core/SimpleTrigger.h"
#include "game/core/TimedAction.h"
#include "game/core/TimedTrigger.h"

namespace furrow {

void RegisterTriggerTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    // onTrigger is protected; the friend declaration in the class is what lets this function name
    // it.
    RegisterComponent<OnTriggerListener>("OnTriggerListener")
        .Field("onTrigger", &OnTriggerListener::onTrigger);
    RegisterComponent<OnTriggerEnterListener>("OnTriggerEnterListener")
        .Inherit<OnTriggerListener>();
    RegisterComponent<OnTriggerStayListener>("OnTriggerStayListener").Inherit<OnTriggerListener>();
    RegisterComponent<OnTriggerExitListener>("OnTriggerExitListener").Inherit<OnTriggerListener>();
    // Its collider and callbacks are set at run time, not in content.
    RegisterComponent<SimpleTrigger>("SimpleTrigger");
    // An abstract type with no fields of its own; only its subclasses can exist as objects.
    RegisterComponent<TimedAction>("TimedAction");
    // The running time is registered as _timer although the member is timer_; content follows the
    // string, not the member.
    RegisterComponent<TimedTrigger>("TimedTrigger")
        .Field("duration", &TimedTrigger::duration)
        .Field("onTimer", &TimedTrigger::onTimer)
        .Field("action", &TimedTrigger::action)
        .Field("_timer", &TimedTrigger::timer_)
        .Method("OnTriggerEventHandler", &TimedTrigger::OnTriggerEventHandler)
        .Method("OnTriggerExitEventHandler", &TimedTrigger::OnTriggerExitEventHandler);
    RegisterComponent<OnEnableListener>("OnEnableListener")
        .Field("onEnable", &OnEnableListener::onEnable);
    RegisterComponent<OnDisableListener>("OnDisableListener")
        .Field("onDisable", &OnDisableListener::onDisable);
}

}  // namespace furrow
