/*
 * Drives a health bar made of two fills. An animated loss moves the front fill at once, leaves the
 * lagging one at the old value and starts DelayedFill, which waits and then smooths the lag down,
 * reading both fills again each frame.
 */
#include "game/ui/HealthIndicator.h"

#include <cmath>
#include <limits>

#include "engine/math/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace furrow {

void HealthIndicator::Awake() { myRectTransform_ = GetComponent<RectTransform>(); }

bool HealthIndicator::Active() const { return gameObject()->ActiveInHierarchy(); }

void HealthIndicator::Activate(bool value) { gameObject()->SetActive(value); }

void HealthIndicator::SetFill(float fillAmount, bool animate) {
    Image* bar = fillImage.Get();
    Image* lag = fillImage_delayed.Get();
    if (!animate) {
        if (bar) bar->SetFillAmount(fillAmount);
        if (lag) lag->SetFillAmount(fillAmount);
        return;
    }
    // The manager calls this every frame while the target is on screen. Without this return, the
    // frame after a loss would set the lag to the new fill and the loss would vanish.
    if (!bar || bar->FillAmount() == fillAmount) return;
    if (DelayedFillCoroutine) StopCoroutine(DelayedFillCoroutine);
    DelayedFillCoroutine = Coroutine();
    const float old = bar->FillAmount();
    bar->SetFillAmount(fillAmount);
    if (fillAmount > old) {
        if (lag) lag->SetFillAmount(fillAmount);
        return;
    }
    // A loss from 0.8 to 0.5 leaves the lag at 0.8 and puts the marker at 0.5. A further loss to
    // 0.3 moves the lag to 0.5 and starts the delay again.
    if (lag) lag->SetFillAmount(old);
    DelayedFillCoroutine = StartCoroutine(DelayedFill());
    if (RectTransform* marker = decreaseIndicator.Get()) {
        marker->anchorMin.x = fillAmount;
        marker->anchorMax.x = fillAmount;
    }
    if (Animator* a = decreaseIndicatorAnimator.Get()) a->SetTrigger("Animate");
}

Routine HealthIndicator::DelayedFill() {
    co_await WaitForSecondsRealtime(delay);
    float velocity = 0.0f;
    while (true) {
        Image* bar = fillImage.Get();
        Image* lag = fillImage_delayed.Get();
        if (!bar || !lag || lag->FillAmount() == bar->FillAmount()) break;
        const float target = bar->FillAmount();
        const float next = SmoothDamp(lag->FillAmount(), target, velocity, duration,
                                      std::numeric_limits<float>::infinity(), Time::DeltaTime());
        // Smoothing can hang an ulp short of the bar for ever; that close is there.
        lag->SetFillAmount(std::abs(next - target) < 1e-4f ? target : next);
        co_await NextFrame();
    }
    // Cleared so that the next SetFill does not stop a routine that has already ended.
    DelayedFillCoroutine = Coroutine();
}

}  // namespace furrow
