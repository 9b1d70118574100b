#pragma once
// Something a catcher can catch: it accepts one main catcher at a time and is caught once its
// catch timer, sped up by that catcher's power, has run through catchDuration. Leaving the
// main catcher's range cancels the catch (the progress stays where it was; the next catch
// starts over). A concrete catchable says when it can be caught.
//
// The kit keeps plain pointers to the other side: the concrete catcher's detection must report
// an exit (CatchableExit) before a catchable in its range goes away.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Delegate.h"
#include "game/produce/ICatchable.h"

namespace furrow::Tamarind::Catching {

class Catchable : public Component, public ICatchable {
public:
    Delegate<Catchable*> CatchingStartedEvent, CatchingCanceledEvent, CatchingCompletedEvent;
    Delegate<> ChasingStartEvent, ChasingEndEvent;

    // Editor values.
    float catchDuration = 1.0f;  // at catching power 1

    float CatchProgress() const { return catchProgress_; }
    ICatcher* MainCatcher() const { return mainCatcher_; }
    const std::vector<ICatcher*>& AllChasers() const { return allChasers_; }
    bool IsCatched() const { return isCatched_; }
    ICatcher* MainChaser() const;
    bool HasCatcher() const { return mainCatcher_ != nullptr; }
    bool IsReadyToCatch() const { return !mainCatcher_ && CanCatched(); }
    virtual bool CanCatched() const = 0;

    void StartChasing(ICatcher* catcher) final { OnStartChasing(catcher); }
    void StopChasing(ICatcher* catcher) final { OnStopChasing(catcher); }
    bool StartCatching(ICatcher* catcher) final { return OnStartCatching(catcher); }
    bool StopCatching(ICatcher* catcher) final { return OnStopCatching(catcher); }

protected:
    virtual void OnStartChasing(ICatcher* catcher);
    virtual void OnStopChasing(ICatcher* catcher);
    virtual bool OnStartCatching(ICatcher* catcher);
    virtual bool OnStopCatching(ICatcher* catcher);

private:
    Routine CatchTimer();

    float catchProgress_ = 1.0f;
    ICatcher* mainCatcher_ = nullptr;
    std::vector<ICatcher*> allChasers_;
    bool isCatched_ = false;
    Coroutine timer_;
};

}  // namespace furrow::Tamarind::Catching
