/*
 * Takes followers from a pool and moves them after their target each frame. LateUpdate works out
 * the wanted position and rotation from the properties, then eases towards both, with the two
 * velocity members carrying the motion from frame to frame. Without a target the follower stays
 * where it is.
 */
#include "game/effects/ObjectFollower.h"

#include "engine/content/FieldTraits.h"
#include "engine/math/Numbers.h"
#include "engine/time/Time.h"

namespace furrow {

void ObjectFollower::Properties::Describe(StructFields<Properties>& f) {
    f.Field("positionSpace", &Properties::positionSpace);
    f.Field("positionOffset", &Properties::positionOffset);
    f.Field("rotationSpace", &Properties::rotationSpace);
    f.Field("rotation", &Properties::rotation);
}

ObjectFollower* ObjectFollower::Create(ObjectFollower* prefab, Transform* target) {
    if (!prefab) return nullptr;
    // The copy comes from the pool first and gets its target afterwards; its position is not set
    // here, so it eases in from wherever it is.
    ObjectFollower* follower = prefab->Get<ObjectFollower>(true);
    if (follower) follower->target = target;
    return follower;
}

void ObjectFollower::LateUpdate() {
    const Transform* t = target.Get();
    if (!t) return;
    const Vector3& o = properties.positionOffset;
    // In self space the offset turns with the target: (0, 0, 2) stays two units along its forward
    // axis. In world space it is added unchanged.
    const Vector3 offset = properties.positionSpace == FollowSpace::self
                               ? t->Right() * o.x + t->Up() * o.y + t->Forward() * o.z
                               : o;
    const Quaternion turn = FromEuler(properties.rotation);
    // Multiplying on the right applies the extra turn in the target's own axes.
    const Quaternion desired =
        properties.rotationSpace == FollowSpace::self ? t->Rotation() * turn : turn;
    const float dt = Time::UnscaledDeltaTime();
    Transform* self = transform();
    const Vector3 position = SmoothDamp(self->Position(), t->Position() + offset, positionVelocity,
                                        smoothTime, kInfinity, dt);
    const Quaternion rotation =
        SmoothDampQuaternion(self->Rotation(), desired, rotationVelocity, smoothTime, dt);
    self->SetPositionAndRotation(position, rotation);
}

Quaternion SmoothDampQuaternion(const Quaternion& current, Quaternion target, Quaternion& velocity,
                                float smoothTime, float deltaTime) {
    // SmoothDamp divides by the time step, so a step of nearly zero leaves rotation and velocity
    // untouched.
    if (deltaTime < kEpsilonFloat) return current;
    // The short way round: q and -q are the same rotation.
    if (Dot(current, target) < 0.0f) target = -target;
    Vector4 v{velocity.x, velocity.y, velocity.z, velocity.w};
    const Vector4 c{current.x, current.y, current.z, current.w};
    const Vector4 g{target.x, target.y, target.z, target.w};
    Vector4 r;
    for (int i = 0; i < 4; ++i)
        r[i] = SmoothDamp(c[i], g[i], v[i], smoothTime, kInfinity, deltaTime);
    // Easing the four numbers separately drifts off unit length, hence the normalising. With r =
    // (0, 0, 0, 1) and v = (0.2, 0, 0, 0.5), the step below removes the 0.5 that points along r
    // and keeps the 0.2.
    r = Normalize4(r);
    // Keep the velocity tangent to the unit sphere so the result stays a rotation.
    v -= Dot(v, r) * r;
    velocity = Quat(v.x, v.y, v.z, v.w);
    return Quat(r.x, r.y, r.z, r.w);
}

}  // namespace furrow
