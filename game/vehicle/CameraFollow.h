#pragma once
// The follow camera: each frame it glides to the target's position plus an offset, turns to a
// configured rotation and eases its field of view, all with one smoothing time. The values
// come from the target's own property set when it carries one, else from the defaults. The
// first frame snaps (to twice the offset, from where the camera then settles in).
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Delegate.h"
#include "engine/scene/Transform.h"

namespace furrow {

class Camera;
class ICameraTarget;
template <class S>
class StructFields;

class CameraFollow : public Component {
public:
    class Properties {
    public:
        Properties() = default;
        Properties(const Properties& other) = default;
        Properties& operator=(const Properties& other) = default;

        furrow::Space PositionSpace() const { return positionSpace; }
        void SetPositionSpace(furrow::Space value) { positionSpace = value; }
        Vector3 PositionOffset() const { return positionOffset; }
        void SetPositionOffset(const Vector3& value) { positionOffset = value; }
        furrow::Space RotationSpace() const { return rotationSpace; }
        void SetRotationSpace(furrow::Space value) { rotationSpace = value; }
        Vector3 Rotation() const { return rotation; }
        void SetRotation(const Vector3& value) { rotation = value; }
        float Fov() const { return fov; }
        void SetFov(float value) { fov = value; }
        float SmoothTime() const { return smoothTime; }
        void SetSmoothTime(float value) { smoothTime = value; }

        static void Describe(StructFields<Properties>& fields);

        // Self: the offset is in the target's axes (its scale ignored).
        furrow::Space positionSpace = furrow::Space::World;
        Vector3 positionOffset{0.0f};
        // Self: the rotation is added to the target's Euler angles.
        furrow::Space rotationSpace = furrow::Space::World;
        Vector3 rotation{0.0f};  // Euler angles, degrees
        float fov = 60.0f;
        float smoothTime = 0.0f;
    };

    static CameraFollow* Instance() { return instance_.Get(); }

    const Properties& DefaultProperties() const { return defaultProperties; }
    Transform* Target() const { return target.Get(); }
    // Also looks for a camera target on the new target's object; raises TargetChanged.
    void SetTarget(Transform* value);
    float Zoom() const { return zoom; }
    void SetZoom(float value) { zoom = value; }
    bool FirstFrame() const { return firstFrame_; }
    void SetFirstFrame(bool value) { firstFrame_ = value; }

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    Delegate<> TargetChanged;

    Ref<Transform> target;
    Ref<Camera> camera;
    Properties defaultProperties;
    // Divides the offset: above 1 brings the camera closer.
    float zoom = 1.0f;

private:
    // The set in force: the target's own when it has one, else the defaults.
    const Properties& Current() const;

    static inline Ref<CameraFollow> instance_;

    Vector3 positionVelocity{0.0f};
    Quaternion rotationVelocity = QuatIdentity();
    float fovVelocity = 0.0f;
    Ref<ICameraTarget> _cameraTarget;
    bool isCameraTarget = false;
    bool firstFrame_ = true;
};

}  // namespace furrow
