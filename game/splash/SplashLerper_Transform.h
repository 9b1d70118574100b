#pragma once
// A lerper between two transforms whose values (T: a 3-vector or a rotation) are read afresh
// on every step, so a moving endpoint is followed.
#include <type_traits>

#include "engine/math/Math.h"
#include "engine/scene/Transform.h"
#include "game/splash/SplashLerper.h"

namespace furrow::Tamarind::Splash {

template <class T>
class SplashLerper_Transform : public SplashLerper {
public:
    Transform* Start() const { return start_.Get(); }
    Transform* End() const { return end_.Get(); }
    const T& CurrentValue() const { return currentValue_; }

protected:
    using Reader = T (Transform::*)() const;

    SplashLerper_Transform() = default;
    SplashLerper_Transform(Transform* start, Transform* end) : start_(start), end_(end) {}

    void SetStart(Transform* value) { start_.Reset(value); }
    void SetEnd(Transform* value) { end_.Reset(value); }
    void SetCurrentValue(const T& value) { currentValue_ = value; }

    // An endpoint destroyed mid-splash holds the value it had last, so the splash still runs
    // to its end and its object still goes back to its pool.
    T ReadStart(Reader read) {
        if (const Transform* t = start_.Get()) lastStart_ = (t->*read)();
        return lastStart_;
    }
    T ReadEnd(Reader read) {
        if (const Transform* t = end_.Get()) lastEnd_ = (t->*read)();
        return lastEnd_;
    }

private:
    static T Zero() {
        if constexpr (std::is_same_v<T, Quaternion>)
            return QuatIdentity();
        else
            return T(0.0f);
    }

    Ref<Transform> start_;
    Ref<Transform> end_;
    T currentValue_ = Zero();
    T lastStart_ = Zero();
    T lastEnd_ = Zero();
};

}  // namespace furrow::Tamarind::Splash
