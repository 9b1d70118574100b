/*
 * Keeps a list of announced targets and, in LateUpdate, gives each one on screen a pooled
 * indicator and feeds it the target's health. Targets come and go through the static
 * TargetStateChanged event. Target and indicator refer to each other, and the link counts only
 * while both sides agree, because pooled bars are reused.
 */
#include "game/ui/HealthIndicatorManager.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Pool.h"

namespace furrow {

void HealthIndicatorManager::Awake() {
    mainCamera = Camera::Main();
    screenCentre = Vector3(0.5f, 0.5f, 0.0f);
    HealthIndicatorTarget::TargetStateChanged().Add(this, &HealthIndicatorManager::OnTargetStateChanged);
    subscribed_ = true;
}

void HealthIndicatorManager::Start() {
    if (HealthIndicator* prefab = healthIndicatorPrefab.Get(); prefab && reservedIndicators > 0)
        Pool::Reserve(prefab, reservedIndicators);
}

// The event is static and outlives this object, so the listener must come off here; the flag
// limits that to an instance whose Awake ran.
void HealthIndicatorManager::OnDestroy() {
    if (subscribed_)
        HealthIndicatorTarget::TargetStateChanged().Remove(this, &HealthIndicatorManager::OnTargetStateChanged);
    subscribed_ = false;
}

void HealthIndicatorManager::Release(HealthIndicatorTarget& target) {
    HealthIndicator* indicator = target.indicator.Get();
    // Only its own: an indicator handed back and out again serves someone else now.
    if (indicator && indicator->Owner() == &target) {
        indicator->SetOwner(nullptr);
        indicator->Activate(false);
    }
    target.indicator = nullptr;
}

void HealthIndicatorManager::OnTargetStateChanged(HealthIndicatorTarget* target, bool active) {
    if (!target) return;
    auto it = std::find_if(targets.begin(), targets.end(),
                           [target](const Ref<HealthIndicatorTarget>& t) { return t.Get() == target; });
    if (active) {
        // A target announces itself from OnEnable and again from Start, so the second call usually
        // finds it listed and must not add it twice.
        if (it == targets.end()) targets.emplace_back(target);
        return;
    }
    Release(*target);
    if (it != targets.end()) targets.erase(it);
}

void HealthIndicatorManager::LateUpdate() {
    // Looked up again while the reference is empty. With no camera at all, the loop skips each
    // target and the bars stay as they were.
    if (!mainCamera) mainCamera = Camera::Main();
    const Camera* camera = mainCamera.Get();
    // Targets destroyed without a disable hook (a scene torn down) drop out here.
    std::erase_if(targets, [](const Ref<HealthIndicatorTarget>& t) { return !t; });
    // By index: handing out an indicator may wake objects that announce targets.
    for (size_t i = 0; i < targets.size(); ++i) {
        HealthIndicatorTarget* target = targets[i].Get();
        if (!target || !camera) continue;
        const Vector3 p = camera->WorldToViewportPoint(target->transform()->Position() + target->WorldPosOffset());
        // A point behind the camera can still project to x and y between 0 and 1, so depth is
        // tested as well.
        const bool onScreen = p.z > 0.0f && p.x > 0.0f && p.x < 1.0f && p.y > 0.0f && p.y < 1.0f;
        if (!onScreen) {
            Release(*target);
            continue;
        }
        HealthIndicator* indicator = target->indicator.Get();
        bool fresh = false;
        // Active and still its own: one returned to the pool may already serve another target.
        if (!indicator || !indicator->Active() || indicator->Owner() != target) {
            HealthIndicator* prefab = healthIndicatorPrefab.Get();
            indicator = prefab ? prefab->Get<HealthIndicator>(transform(), false) : nullptr;
            if (!indicator) {
                target->indicator = nullptr;
                continue;
            }
            indicator->SetOwner(target);
            target->indicator = indicator;
            // A reused bar still holds the fill of its last target. Setting both fills directly
            // keeps the difference from showing as a loss.
            fresh = true;
        }
        const IHealthProvider* health = target->HealthProvider();
        // The casts come before the division, so 30 of 40 gives 0.75 and not 0. A missing provider
        // or a maximum of 0 gives an empty bar and avoids dividing by zero.
        const float fill = health && health->MaxHealth() != 0
                               ? static_cast<float>(health->Health()) / static_cast<float>(health->MaxHealth())
                               : 0.0f;
        indicator->SetFill(fill, !fresh);
        if (RectTransform* rect = indicator->MyRectTransform()) {
            // The viewport position is used directly as the anchor, with both anchors equal so
            // that the bar is pinned to a point and not stretched.
            rect->anchorMin = Vector2(p.x, p.y);
            rect->anchorMax = Vector2(p.x, p.y);
        }
    }
}

}  // namespace furrow
