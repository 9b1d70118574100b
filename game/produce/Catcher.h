#pragma once
// Catches what stays in its range: while anything is in range, every frame it offers itself to
// each catchable in arrival order, as long as it can catch. A concrete catcher supplies its
// transform, power and readiness, and feeds CatchableEnter / CatchableExit from its own
// detection.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Delegate.h"
#include "game/produce/ICatchable.h"

namespace furrow::Tamarind::Catching {

class Catcher : public Component, public ICatcher {
public:
    Delegate<ICatchable*> CatchingCompletedEvent;
    // Its first catch began; it has no catch left.
    Delegate<> ChasingStartedEvent, ChasingEndEvent;

    virtual bool CanCatch() const = 0;
    Transform* GetTransform() const override { return transform(); }

    virtual void CatchableEnter(ICatchable* catchable);
    virtual void CatchableExit(ICatchable* catchable);
    void CatchingCompleted(ICatchable* catchable) override;

    const std::vector<ICatchable*>& InRange() const { return inRangeCatchables; }
    const std::vector<ICatchable*>& Catching() const { return catchingCatchables; }

protected:
    virtual Routine CatchingLoop();
    virtual void OnCatchingStarted(ICatchable* catchable);
    virtual void OnCatchingCanceled(ICatchable* catchable);
    virtual void OnCatchingStateChanged();

    std::vector<ICatchable*> inRangeCatchables;
    std::vector<ICatchable*> catchingCatchables;

private:
    Coroutine loop_;
};

}  // namespace furrow::Tamarind::Catching
