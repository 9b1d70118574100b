#include "game/core/TimedTrigger.h"

#include "engine/time/Time.h"

namespace furrow {

void TimedTrigger::OnTriggerEventHandler() {
    TimedAction* a = action.Get();
    if (!a) return;
    if (a->CanRun()) SetTimer(Timer() + Time::DeltaTime());
    // Checked whether or not the action could count: a timer that reached its duration fires.
    if (Timer() >= duration) {
        SetTimer(0.0f);
        a->Run();
    }
}

void TimedTrigger::OnTriggerExitEventHandler() {
    SetTimer(0.0f);
}

void TimedTrigger::SetTimer(float value) {
    timer_ = value;
    // No duration: the time is up as soon as anything was counted (never 0/0 or x/0).
    float progress = duration > 0.0f ? value / duration : (value > 0.0f ? 1.0f : 0.0f);
    onTimer.Invoke(progress);
}

}  // namespace furrow
