/*
 * Flies a pooled UI element between viewport points and, for FlyingResource, gives it a resource's
 * icon. CreateUI moves the instance under the canvas and projects the world start through the
 * camera; Fly then moves the anchors each frame, runs the arrival callback and deactivates the
 * object.
 */
#include "game/resources/FlyingObjectUI.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/resources/FlyingResource.h"

namespace furrow {

void FlyingObjectUI::ObjectInitiated() {
    rectTransform = GetComponent<RectTransform>();
    camera = Camera::Main();
}

FlyingObjectUI* FlyingObjectUI::CreateUI(FlyingObjectUI* prefab, const Vector3& worldStart,
                                         const Vector2& targetViewport,
                                         std::function<void()> onTargetReached) {
    if (!prefab) return nullptr;
    FlyingObjectUI* flying = prefab->Get<FlyingObjectUI>(true);
    if (!flying) return nullptr;
    if (GameObject* canvas = World::Current().FindWithTag("UICanvas")) {
        flying->transform()->SetParent(canvas->transform(), false);
        flying->transform()->SetAsLastSibling();
    }
    // Covers an instance whose cached rectangle or camera is not set.
    if (!flying->rectTransform) flying->rectTransform = flying->GetComponent<RectTransform>();
    if (!flying->camera) flying->camera = Camera::Main();
    // Must be in place before Fly starts: with a zero duration the flight can end within that
    // call.
    flying->onTargetReached = std::move(onTargetReached);
    // Without a camera the start equals the target, so the element stays there for the whole
    // duration and still reports arrival.
    Vector2 from = targetViewport;
    if (Camera* cam = flying->camera.Get()) {
        const Vector3 v = cam->WorldToViewportPoint(worldStart);
        from = Vector2(v.x, v.y);
    }
    flying->StartCoroutine(flying->Fly(from, targetViewport));
    return flying;
}

Routine FlyingObjectUI::Fly(Vector2 from, Vector2 to) {
    flying_ = true;
    const float t0 = Time::GameTime();
    while (true) {
        const float r = duration > 0.0f ? std::clamp((Time::GameTime() - t0) / duration, 0.0f, 1.0f)
                                        : 1.0f;
        const float c = std::clamp(flyCurve.Evaluate(r), 0.0f, 1.0f);
        if (RectTransform* rect = rectTransform.Get()) {
            const Vector2 p = from + (to - from) * c;
            // Both anchors share one point, so the rectangle moves without stretching: halfway
            // from (0.2, 0.4) to (1, 0.8) is (0.6, 0.6).
            rect->anchorMin = p;
            rect->anchorMax = p;
        }
        transform()->SetLocalScale(Vector3(1.0f) * scaleCurve.Evaluate(r));
        if (r >= 1.0f) break;
        co_await NextFrame();
    }
    flying_ = false;
    // Emptied before the call, so a callback stored by a new flight started inside it is not
    // wiped.
    std::function<void()> reached = std::move(onTargetReached);
    onTargetReached = nullptr;
    if (reached) reached();
    gameObject()->SetActive(false);
}

FlyingResource* FlyingResource::Create(FlyingResource* prefab, const ResourceInfo* info,
                                       const Vector3& worldStart, const Vector2& targetViewport,
                                       std::function<void()> onTargetReached) {
    FlyingResource* flying =
        FlyingObjectUI::Create(prefab, worldStart, targetViewport, std::move(onTargetReached));
    if (flying && info)
        if (Image* image = flying->icon.Get()) image->SetSprite(info->Icon());
    return flying;
}

}  // namespace furrow
