#pragma once
// Pins a pooled health bar over each enabled target that is on screen, after all frame steps.
// A target off screen (or on its edge, or behind the camera) gives its bar back at once and
// gets a fresh one, without animation, when it returns.
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "game/ui/HealthIndicator.h"
#include "game/ui/HealthIndicatorTarget.h"

namespace furrow {

class HealthIndicatorManager : public Component {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

    const std::vector<Ref<HealthIndicatorTarget>>& Targets() const { return targets; }

    // Editor values.
    float screenBoundOffset = 0.9f;  // read by nothing
    Ref<HealthIndicator> healthIndicatorPrefab;
    // Bars made with the level: as many as a busy harvest shows at once (three workers
    // cutting on screen reach about 70), so that none is made in the middle of one.
    int reservedIndicators = 0;

    Ref<Camera> mainCamera;
    Vector3 screenCentre{0.5f, 0.5f, 0.0f};
    std::vector<Ref<HealthIndicatorTarget>> targets;

private:
    void OnTargetStateChanged(HealthIndicatorTarget* target, bool active);
    static void Release(HealthIndicatorTarget& target);
    bool subscribed_ = false;
};

}  // namespace furrow
