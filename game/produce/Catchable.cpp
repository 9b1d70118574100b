/*
 * Runs one catch at a time as a coroutine. A successful OnStartCatching sets the main catcher and
 * starts CatchTimer, which either runs to the end and marks the object caught for good, or is
 * stopped by OnStopCatching from that same catcher. Chasers are tracked separately and may be
 * many.
 */
#include "game/produce/Catchable.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace furrow::Tamarind::Catching {

ICatcher* Catchable::MainChaser() const {
    // The one catching wins; otherwise the earliest chaser still listed.
    if (mainCatcher_) return mainCatcher_;
    return allChasers_.empty() ? nullptr : allChasers_.front();
}

void Catchable::OnStartChasing(ICatcher* catcher) {
    if (isCatched_) return;
    allChasers_.push_back(catcher);
    if (allChasers_.size() == 1) ChasingStartEvent.Invoke();
}

void Catchable::OnStopChasing(ICatcher* catcher) {
    auto it = std::find(allChasers_.begin(), allChasers_.end(), catcher);
    if (it != allChasers_.end()) allChasers_.erase(it);
    if (allChasers_.empty()) ChasingEndEvent.Invoke();
}

bool Catchable::OnStartCatching(ICatcher* catcher) {
    if (isCatched_ || mainCatcher_ || !CanCatched()) return false;
    mainCatcher_ = catcher;
    timer_ = StartCoroutine(CatchTimer());
    CatchingStartedEvent.Invoke(this);
    return true;
}

bool Catchable::OnStopCatching(ICatcher* catcher) {
    if (!catcher || catcher != mainCatcher_) return false;
    mainCatcher_ = nullptr;
    if (timer_.IsRunning()) StopCoroutine(timer_);
    timer_ = Coroutine();
    CatchingCanceledEvent.Invoke(this);
    return true;
}

Routine Catchable::CatchTimer() {
    float timer = 0.0f;
    // Fixed for this run: a power change mid-catch applies from the next catch.
    const float duration = catchDuration;
    const float power = mainCatcher_ ? mainCatcher_->CatchingPowerCoef() : 0.0f;
    while (timer < duration) {
        timer = std::min(timer + Time::DeltaTime() * power, duration);
        const float r = timer / duration;
        // Works out to 1 - r * r, falling slowly at first: r = 0.5 gives 0.75 and r = 1 gives 0.
        catchProgress_ = 1.0f + ((1.0f - r) - 1.0f) * r;
        co_await EndOfFrame();
    }
    // Set before the callbacks, so a new chase or catch begun from one is refused.
    isCatched_ = true;
    if (ICatcher* main = mainCatcher_) main->CatchingCompleted(this);
    CatchingCompletedEvent.Invoke(this);
    mainCatcher_ = nullptr;
    allChasers_.clear();
}

}  // namespace furrow::Tamarind::Catching
