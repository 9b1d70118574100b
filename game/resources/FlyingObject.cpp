/*
 * Takes an instance from the pool and flies it with a coroutine that places it once per frame
 * until progress reaches 1. Create starts Fly, Fly turns elapsed time into progress, and Place
 * turns progress into position and scale.
 */
#include "game/resources/FlyingObject.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace furrow {

FlyingObject* FlyingObject::Create(FlyingObject* prefab, const Vector3& startPosition,
                                   const Vector3& endPosition,
                                   std::function<void()> onTargetReached) {
    if (!prefab) return nullptr;
    FlyingObject* flying = prefab->Get<FlyingObject>(true);
    if (!flying) return nullptr;
    flying->onTargetReached = std::move(onTargetReached);
    flying->StartCoroutine(flying->Fly(startPosition, endPosition));
    return flying;
}

bool FlyingObject::Place(float r) {
    const float c = std::clamp(flyCurve.Evaluate(r), 0.0f, 1.0f);
    const float h = heightMultiplier * heightCurve.Evaluate(r);
    const Vector3 axis = end_ - start_;
    Vector3 lift(0.0f, h, 0.0f);
    // With a lift of 2 and a quarter turn on a level flight, the arc bulges 2 sideways instead of
    // up. A flight of no length has no axis to turn about, so its lift stays vertical.
    if (SqrMagnitude(axis) > 1e-12f) lift = AngleAxis(angle_, Normalized(axis)) * lift;
    transform()->SetPosition(start_ + axis * c + lift);
    transform()->SetLocalScale(Vector3(1.0f) * scaleCurve.Evaluate(r));
    return r >= 1.0f;
}

Routine FlyingObject::Fly(Vector3 start, Vector3 end) {
    start_ = start;
    end_ = end;
    angle_ = Random::Range(heightOffsetAngleRange.x, heightOffsetAngleRange.y);
    flying_ = true;
    const float t0 = Time::GameTime();
    while (true) {
        // Half a second into a duration of 2 gives 0.25; a duration of zero or less ends at once.
        const float r = duration > 0.0f ? std::clamp((Time::GameTime() - t0) / duration, 0.0f, 1.0f)
                                        : 1.0f;
        if (Place(r)) break;
        co_await NextFrame();
    }
    flying_ = false;
    // Taken before the call: the callback may send this very object off again.
    std::function<void()> reached = std::move(onTargetReached);
    onTargetReached = nullptr;
    if (reached) reached();
    gameObject()->SetActive(false);
}

}  // namespace furrow
