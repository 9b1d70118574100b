#pragma once
// The parameters and progress of one tween. A curve with no keys stands for the linear curve
// from (0, 0) to (1, 1).
#include <utility>

#include "engine/base/InlineFunction.h"
#include "engine/math/Curve.h"

namespace furrow {

// Made once: curves share their keys between copies, so a tween with no curve of its own
// takes this one without allocating.
inline const Curve& LinearTweenCurve() {
    static const Curve linear = Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    return linear;
}

template <class T>
struct TweenValueHelper {
    T from{};
    T to{};
    float time = 0.0f;         // seconds
    float currentTime = 0.0f;  // within [0, time]
    float t = 0.0f;            // currentTime / time
    bool usePhysix = false;    // advance in physics steps instead of frames
    bool hasFinished = false;
    Curve curve = LinearTweenCurve();
    InlineFunction<void(T)> tweenAction;
    InlineFunction<void()> onCompleteAction;

    TweenValueHelper() = default;
    TweenValueHelper(T from, T to, float time, bool usePhysix = false, Curve curve = {},
                     InlineFunction<void(T)> tweenAction = {},
                     InlineFunction<void()> onCompleteAction = {})
        : from(std::move(from)),
          to(std::move(to)),
          time(time),
          usePhysix(usePhysix),
          curve(curve.Keys().empty() ? LinearTweenCurve() : std::move(curve)),
          tweenAction(std::move(tweenAction)),
          onCompleteAction(std::move(onCompleteAction)) {}
};

}  // namespace furrow
