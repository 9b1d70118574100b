#pragma once
// Runs an action once something has stayed in a volume for duration seconds. Wire a stay
// event to OnTriggerEventHandler and an exit event to OnTriggerExitEventHandler; onTimer
// reports the progress (timer / duration) on every change of the timer.
#include "engine/content/ConfigurableEvent.h"
#include "engine/scene/Component.h"
#include "game/core/TimedAction.h"

namespace furrow {

class TimedTrigger : public Component {
public:
    // Counts this frame's time (the fixed step inside physics callbacks) while the action can
    // run; whenever the timer has reached duration it restarts from 0 and runs the action, even
    // in a step where the action could not count. While the action cannot run the timer holds;
    // without an action nothing happens.
    void OnTriggerEventHandler();
    void OnTriggerExitEventHandler();

    float duration = 0.0f;
    ConfigurableEvent<float> onTimer;
    Ref<TimedAction> action;

private:
    friend void RegisterTriggerTypes();
    float Timer() const { return timer_; }
    void SetTimer(float value);

    float timer_ = 0.0f;
};

}  // namespace furrow
