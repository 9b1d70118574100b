#pragma once
// The parameters and progress of one tween. A curve with no keys stands for the linear curve
// from (0, 0) to (1, 1).
#include <functional>
#include <utility>

#include "engine/math/Curve.h"

namespace furrow {

template <class T>
struct TweenValueHelper {
    T from{};
    T to{};
    float time = 0.0f;         // seconds
    float currentTime = 0.0f;  // within [0, time]
    float t = 0.0f;            // currentTime / time
    bool usePhysix = false;    // advance in physics steps instead of frames
    bool hasFinished = false;
    Curve curve = Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    std::function<void(T)> tweenAction;
    std::function<void()> onCompleteAction;

    TweenValueHelper() = default;
    TweenValueHelper(T from, T to, float time, bool usePhysix = false, Curve curve = {},
                     std::function<void(T)> tweenAction = {},
                     std::function<void()> onCompleteAction = {})
        : from(std::move(from)),
          to(std::move(to)),
          time(time),
          usePhysix(usePhysix),
          curve(curve.Keys().empty() ? Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f) : std::move(curve)),
          tweenAction(std::move(tweenAction)),
          onCompleteAction(std::move(onCompleteAction)) {}
};

}  // namespace furrow
