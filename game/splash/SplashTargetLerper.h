#pragma once
// What the kit's lerpers share: one target transform driven for a fixed duration, and the
// step that moves the value between the end points, which the data-driven splashes shape.
#include <utility>

#include "engine/math/Math.h"
#include "engine/scene/Transform.h"

namespace furrow::Tamarind::Splash {

template <class Base, class V>
class SplashTargetLerper : public Base {
public:
    float SplashDuration() const override { return duration; }
    void OnSplashEnd() override {}
    void OnSplashStart() override {}

protected:
    template <class... Ends>
    SplashTargetLerper(float duration, Transform* targetTransform, Ends&&... ends)
        : Base(std::forward<Ends>(ends)...), targetTransform(targetTransform), duration(duration) {}

    // How the value moves from start to end.
    virtual V Blend(const V& start, const V& end, float t) const { return Lerp(start, end, t); }

    Ref<Transform> targetTransform;

private:
    float duration;
};

}  // namespace furrow::Tamarind::Splash
