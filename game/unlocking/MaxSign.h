#pragma once
// The "max" badge over a full vehicle: it glides after its target while its clip plays, and
// the clip's last event ends it (back to its pool).
#include <functional>

#include "engine/math/Math.h"
#include "game/core/PooledMonobehaviour.h"

namespace furrow {

class Animation;
class Transform;

class MaxSign : public PooledMonobehaviour {
public:
    // Editor values.
    Ref<Animation> maxAnimation;
    float speed = 10.0f;     // follow sharpness per second
    Vector3 rotation{0.0f};  // Euler angles, degrees

    void Initial(Transform* newTarget, std::function<void()> newOnSignDone);
    // Called by the clip's event at its end.
    void OnMaxAnimDone();

    Transform* Target() const { return target.Get(); }
    bool FollowTarget() const { return followTarget; }

    void Update() override;
    void OnDisable() override;

private:
    Ref<Transform> target;
    std::function<void()> onSignDone;
    bool followTarget = false;
};

}  // namespace furrow
