/*
 * Adds up frame time until it reaches a drawn duration, raises the action, then draws the next
 * duration.
 */
#include "game/core/ActionRepeater.h"

#include "engine/math/Random.h"
#include "engine/time/Time.h"

namespace furrow {

void ActionRepeater::Start() {
    // Starting below zero lengthens the first wait: offset 2 with a drawn duration of 3 fires
    // after 5 seconds.
    timer -= offset;
    DrawDuration();
}

void ActionRepeater::Update() {
    timer += useUncaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    if (timer < duration) return;
    RunAction();
    // Time beyond the duration is dropped, so one long frame raises the action once.
    timer = 0.0f;
    DrawDuration();
}

void ActionRepeater::DrawDuration() {
    duration = Random::Range(durationRange.x, durationRange.y);
}

}  // namespace furrow
