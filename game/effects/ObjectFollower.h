#pragma once
// A pooled object that trails a target: it eases towards the target's position plus an offset
// and towards a rotation, on unscaled time (so it follows through a paused game).
#include "engine/math/Math.h"
#include "engine/scene/Transform.h"
#include "game/core/PooledMonobehaviour.h"

namespace furrow {

template <class S>
class StructFields;

enum class FollowSpace { world, self };

class ObjectFollower : public PooledMonobehaviour {
public:
    struct Properties {
        FollowSpace positionSpace = FollowSpace::world;
        Vector3 positionOffset{0.0f};
        FollowSpace rotationSpace = FollowSpace::world;
        Vector3 rotation{0.0f};

        FollowSpace PositionSpace() const { return positionSpace; }
        const Vector3& PositionOffset() const { return positionOffset; }
        void SetPositionOffset(const Vector3& v) { positionOffset = v; }
        FollowSpace RotationSpace() const { return rotationSpace; }
        const Vector3& Rotation() const { return rotation; }
        static void Describe(StructFields<Properties>& f);
    };

    // Editor values.
    Ref<Transform> target;
    Properties properties;
    float smoothTime = 0.1f;

    Vector3 positionVelocity{0.0f};
    Quaternion rotationVelocity = QuatIdentity();

    Transform* Target() const { return target.Get(); }
    void SetTarget(Transform* t) { target = t; }

    // An active copy from the template's pool, following target.
    static ObjectFollower* Create(ObjectFollower* prefab, Transform* target);

    void LateUpdate() override;
};

// Critically damped easing of a rotation; `velocity` (four numbers) is the caller's state.
Quaternion SmoothDampQuaternion(const Quaternion& current, Quaternion target, Quaternion& velocity,
                                float smoothTime, float deltaTime);

}  // namespace furrow
