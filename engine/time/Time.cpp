/*
 * Answers time queries from the bound TimeState. In a fixed step, game time and delta come from
 * the fixed clock, while unscaled values stay as they are.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace furrow {
namespace {
TimeState fallbackState;
TimeState* bound = &fallbackState;
}  // namespace

TimeState& Time::State() { return *bound; }
// The state is borrowed, so it must outlive its binding; null returns to the fallback, which keeps
// bound valid.
void Time::Bind(TimeState* state) { bound = state ? state : &fallbackState; }

float Time::DeltaTime() { return bound->inFixedStep ? bound->fixedDeltaTime : bound->deltaTime; }
float Time::UnscaledDeltaTime() { return bound->unscaledDeltaTime; }
float Time::FixedDeltaTime() { return bound->fixedDeltaTime; }
float Time::GameTime() {
    return static_cast<float>(bound->inFixedStep ? bound->fixedTime : bound->time);
}
double Time::GameTimeAsDouble() { return bound->inFixedStep ? bound->fixedTime : bound->time; }
float Time::UnscaledTime() { return static_cast<float>(bound->unscaledTime); }
double Time::UnscaledTimeAsDouble() { return bound->unscaledTime; }
float Time::TimeScale() { return bound->timeScale; }
// Negative and NaN scales both become 0.
void Time::SetTimeScale(float scale) { bound->timeScale = std::max(0.0f, scale); }
uint64_t Time::FrameCount() { return bound->frameCount; }
bool Time::InFixedStep() { return bound->inFixedStep; }

}  // namespace furrow
