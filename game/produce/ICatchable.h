#pragma once
// The catching kit's two sides: a catchable is chased by every catcher that has it in range and
// caught by one of them at a time.
namespace furrow {
class Transform;
}

namespace furrow::Tamarind::Catching {

class ICatcher;

class ICatchable {
public:
    virtual ~ICatchable() = default;
    virtual void StartChasing(ICatcher* catcher) = 0;
    virtual void StopChasing(ICatcher* catcher) = 0;
    // Whether this catcher became the one catching it.
    virtual bool StartCatching(ICatcher* catcher) = 0;
    // Whether this catcher was the one catching it (and no longer is).
    virtual bool StopCatching(ICatcher* catcher) = 0;
};

class ICatcher {
public:
    virtual ~ICatcher() = default;
    virtual Transform* GetTransform() const = 0;
    virtual float CatchingPowerCoef() const = 0;
    virtual void CatchingCompleted(ICatchable* catchable) = 0;
};

}  // namespace furrow::Tamarind::Catching
