/*
 * Animates the station's ring with tweens: entering empties it and starts a fill, leaving cancels
 * the kept tween and starts a drain. Each new tween raises a generation number, which its end
 * callback compares before clearing the kept reference. The remaining callbacks do nothing here
 * and exist for subclasses to override.
 */
#include "game/stations/StationVisual.h"

#include "engine/scene/GameObject.h"
#include "game/splash/TweenValueHelper.h"

namespace furrow {

namespace {
constexpr float kDrainSeconds = 0.5f;
}

void StationVisual::Start() {
    FillRing(0.0f);
}

void StationVisual::OnStart(float /*value*/) {}

void StationVisual::OnEnterStation(float value) {
    StartFillBar(value);
}

void StationVisual::StartFillBar(float value) {
    // A tween still running (a drain) is not cancelled; the newer one is kept in tweener.
    FillRing(0.0f);
    TweenRing(0.0f, 1.0f, value);
}

void StationVisual::OnStayStation(float /*value*/) {}

void StationVisual::OnExitStation() {
    CancelRingTween();
    // The drain starts from the amount shown, so a visitor leaving at 0.4 sees the ring run from
    // 0.4 to 0 without a jump.
    const Image* bar = fillBar.Get();
    TweenRing(bar ? bar->FillAmount() : 0.0f, 0.0f, kDrainSeconds);
}

void StationVisual::AfterActivation() {}

void StationVisual::FillRing(float value) {
    if (Image* bar = fillBar.Get()) bar->SetFillAmount(value);
}

void StationVisual::OnRingFilled() {
    tweener = nullptr;
}

void StationVisual::CancelRingTween() {
    Tweener_Float* running = tweener.Get();
    tweener = nullptr;
    // Raised before cancelling, so an end callback from the cancelled tween no longer matches and
    // cannot touch the tweener reference.
    ++tweenGeneration_;
    if (running && running->gameObject()->ActiveSelf()) running->Cancell();
}

void StationVisual::TweenRing(float from, float to, float seconds) {
    // Without a prefab, or when no tween can be created, the ring jumps straight to its end value.
    if (!tweener_FloatPrefab) {
        FillRing(to);
        return;
    }
    Tweener_Float* tween = Tweener_Float::Create(tweener_FloatPrefab.Get());
    if (!tween) {
        FillRing(to);
        return;
    }
    tweener = tween;
    const uint64_t generation = ++tweenGeneration_;
    // The callbacks hold a reference and check it on each call, as the tween may outlive this
    // visual.
    Ref<StationVisual> self(this);
    tween->Tween(TweenValueHelper<float>(
        from, to, seconds, false, filCurve,
        [self](float value) {
            if (StationVisual* visual = self.Get()) visual->FillRing(value);
        },
        [self, generation] {
            StationVisual* visual = self.Get();
            if (visual && visual->tweenGeneration_ == generation) visual->OnRingFilled();
        }));
}

}  // namespace furrow
