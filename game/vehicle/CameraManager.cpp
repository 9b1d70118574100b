/*
 * Keeps focus requests on a stack and moves toward the newest one in LateUpdate. FocusSet pushes a
 * target and starts a coroutine that later removes it, so overlapping requests expire
 * independently and an older one takes over again.
 */
#include "game/vehicle/CameraManager.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace furrow {

void CameraManager::Awake() {
    if (!instance) instance = this;
    camTransfrom = transform();
}

void CameraManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CameraManager::LateUpdate() {
    Transform* mover = camTransfrom.Get();
    if (!mover) return;
    // Focus targets destroyed before their time is up no longer count.
    while (!targetList.empty() && !targetList.back()) targetList.pop_back();
    Transform* goal = targetList.empty() ? transform() : targetList.back().Get();
    // The share applies per frame and is not scaled by delta time: at 0.1, a gap of 10 units
    // shrinks to 9, then 8.1.
    mover->SetPosition(Lerp(mover->Position(), goal->Position(), Clamp01(chaseLerpSpeed)));
}

void CameraManager::FocusSet(Transform* targetTransform, float duration) {
    if (!targetTransform) return;
    targetList.emplace_back(targetTransform);
    StartCoroutine(ReleaseFocus(targetTransform, duration));
}

// Searches from the back, so a target pushed twice loses its newest entry first and the other
// stays until the second wait ends.
Routine CameraManager::ReleaseFocus(Ref<Transform> focus, float duration) {
    co_await WaitForSeconds(duration);
    // Only this focus ends; one pushed later stays in force.
    for (auto it = targetList.end(); it != targetList.begin();) {
        --it;
        if (*it == focus) {
            targetList.erase(it);
            break;
        }
    }
}

}  // namespace furrow
