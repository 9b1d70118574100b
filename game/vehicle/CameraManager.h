#pragma once
// A plain chase camera: each frame it closes a fixed share of the distance to the latest focus
// target, and stays put while there is none. Focus targets pushed with FocusSet drop out again
// after their duration.
#include <vector>

#include "engine/scene/Component.h"

namespace furrow {

class Camera;
class Transform;

class CameraManager : public Component {
public:
    static CameraManager* Instance() { return instance.Get(); }

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;
    // Looks at targetTransform for duration seconds of game time.
    void FocusSet(Transform* targetTransform, float duration);

    const std::vector<Ref<Transform>>& TargetList() const { return targetList; }

    Ref<Camera> cam;
    float chaseLerpSpeed = 0.0f;

private:
    Routine ReleaseFocus(Ref<Transform> focus, float duration);

    static inline Ref<CameraManager> instance;
    Ref<Transform> camTransfrom;
    // A stack: the back is the focus in force.
    std::vector<Ref<Transform>> targetList;
};

}  // namespace furrow
