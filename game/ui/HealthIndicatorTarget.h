#pragma once
// A world object that shows a health bar while it is enabled and on screen; its health comes
// from the IHealthProvider on its own object unless one is given.
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Delegate.h"
#include "game/farming/IHealthProvider.h"

namespace furrow {

class HealthIndicator;

class HealthIndicatorTarget : public Component {
public:
    // true when a target with a provider becomes active, false when it goes inactive.
    static Delegate<HealthIndicatorTarget*, bool>& TargetStateChanged();

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    const Vector3& WorldPosOffset() const { return worldPosOffset; }
    IHealthProvider* HealthProvider() const { return healthProvider_; }
    void SetHealthProvider(IHealthProvider* provider) { healthProvider_ = provider; }
    float GetDistanceFromCamera(const Vector3& cameraPosition) const;

    // Editor value.
    Vector3 worldPosOffset{0.0f, 1.0f, 0.0f};

    Ref<HealthIndicator> indicator;

private:
    void Announce();
    IHealthProvider* healthProvider_ = nullptr;  // on this object, or set by its owner
};

}  // namespace furrow
