#pragma once
// A pooled object that flies once through the world from a start to an end on an arc, then
// reports arrival and goes back to its pool. The arc's lift is turned about the line of flight
// by an angle drawn per flight, so several sent along one line spread apart. Time is game time
// from the start; the first placement happens at once.
#include <functional>

#include "engine/math/Curve.h"
#include "engine/time/Routine.h"
#include "game/core/PooledMonobehaviour.h"

namespace furrow {

class FlyingObject : public PooledMonobehaviour {
public:
    // An activated instance of the template's pool, already placed at its start.
    static FlyingObject* Create(FlyingObject* prefab, const Vector3& startPosition,
                                const Vector3& endPosition, std::function<void()> onTargetReached);

    bool Flying() const { return flying_; }

    // Editor values.
    float duration = 1.0f;
    Curve flyCurve = Curve::Linear(0, 0, 1, 1);
    Curve scaleCurve = Curve::Constant(1);
    Curve heightCurve;
    Vector2 heightOffsetAngleRange{0.0f, 0.0f};
    float heightMultiplier = 1.0f;

    std::function<void()> onTargetReached;

private:
    Routine Fly(Vector3 start, Vector3 end);
    // One placement at progress r; true once the flight is over.
    bool Place(float r);
    bool flying_ = false;
    Vector3 start_{0.0f}, end_{0.0f};
    float angle_ = 0.0f;
};

}  // namespace furrow
