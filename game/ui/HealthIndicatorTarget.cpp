/*
 * Reports through one shared event when a target starts and stops wanting a bar, and finds its
 * health provider on the way.
 */
#include "game/ui/HealthIndicatorTarget.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace furrow {

Delegate<HealthIndicatorTarget*, bool>& HealthIndicatorTarget::TargetStateChanged() {
    // Built on the first call, so it exists for whichever component subscribes or announces first.
    static Delegate<HealthIndicatorTarget*, bool> event;
    return event;
}

void HealthIndicatorTarget::Announce() {
    // A provider set beforehand is kept. While there is none, the target is not announced and gets
    // no bar.
    if (!healthProvider_) healthProvider_ = gameObject()->GetComponent<IHealthProvider>();
    if (healthProvider_ && TargetStateChanged().HasListeners()) TargetStateChanged().Invoke(this, true);
}

// Both: a target enabled before the manager listened is announced again before its first frame.
void HealthIndicatorTarget::OnEnable() { Announce(); }
void HealthIndicatorTarget::Start() { Announce(); }

void HealthIndicatorTarget::OnDisable() {
    if (TargetStateChanged().HasListeners()) TargetStateChanged().Invoke(this, false);
}

float HealthIndicatorTarget::GetDistanceFromCamera(const Vector3& cameraPosition) const {
    return Magnitude(transform()->Position() - cameraPosition);
}

}  // namespace furrow
