/*
 * Start passes the preset target through SetTarget, which caches the target's ICameraTarget, if it
 * has one. LateUpdate then asks Current for the property set in force and eases field of view,
 * position and rotation toward it. The three velocity members carry the smoothing from one frame
 * to the next. Without a target the camera is left as it is.
 */
#include "game/vehicle/CameraFollow.h"

#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Engine.h"
#include "engine/time/Time.h"
#include "game/vehicle/ICameraTarget.h"
#include "game/vehicle/QuaternionUtil.h"

namespace furrow {

void CameraFollow::SetTarget(Transform* value) {
    target = value;
    // Looked up only here, so a target written straight to the public field would keep the
    // previous target's framing.
    _cameraTarget = value ? value->gameObject()->GetComponent<ICameraTarget>() : nullptr;
    isCameraTarget = _cameraTarget != nullptr;
    TargetChanged.Invoke();
}

void CameraFollow::Awake() {
    instance_ = this;
}

void CameraFollow::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

void CameraFollow::Start() {
    SetTarget(target.Get());
    Application::SetTargetFrameRate(60);
}

const CameraFollow::Properties& CameraFollow::Current() const {
    if (isCameraTarget) {
        // Asked every frame, so a target can switch its own properties on or off while it is
        // followed.
        if (ICameraTarget* t = _cameraTarget.Get(); t && t->HasCustomProperties())
            return t->Properties();
    }
    return defaultProperties;
}

void CameraFollow::LateUpdate() {
    Transform* followed = target.Get();
    if (!followed) return;
    const Properties& p = Current();
    const float dt = Time::DeltaTime();
    if (Camera* cam = camera.Get())
        cam->fieldOfView =
            SmoothDamp(cam->fieldOfView, p.fov, fovVelocity, p.smoothTime, kInfinity, dt);

    Vector3 offset = p.positionOffset;
    if (p.positionSpace == Space::Self)
        offset = offset.x * followed->Right() + offset.y * followed->Up() +
                 offset.z * followed->Forward();
    Vector3 euler = p.rotation;
    if (p.rotationSpace == Space::Self) euler += followed->EulerAngles();
    // With zoom 2, an offset of (0, 4, -6) becomes (0, 2, -3). Zoom must not be 0.
    const Vector3 followPoint = followed->Position() + offset / zoom;

    Transform* self = transform();
    if (!firstFrame_) {
        self->SetPosition(SmoothDamp(self->Position(), followPoint, positionVelocity, p.smoothTime,
                                     kInfinity, dt));
        self->SetRotation(QuaternionUtil::SmoothDamp(self->Rotation(), FromEuler(euler),
                                                     rotationVelocity, p.smoothTime));
    } else {
        self->SetPosition(followPoint + offset / zoom);
        self->SetEulerAngles(euler);
        firstFrame_ = false;
    }
}

}  // namespace furrow
