/*
 * Turns the state of the drag input into the opacity and position of a ring and a knob. LateUpdate
 * works these out into members and Apply copies them to the UI, so Start and ToggleVisible can
 * refresh the view without a drag.
 */
#include "game/ui/Thumbstick.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "game/core/BoolPrefs.h"

namespace furrow {

void Thumbstick::Start() {
    visible_ = GetBool(prefsKey, true);
    Apply();
}

void Thumbstick::ToggleVisible() {
    visible_ = !visible_;
    SetBool(prefsKey, visible_);
    // Hiding skips the fade and takes effect at once.
    if (!visible_) alpha_ = 0.0f;
    Apply();
}

void Thumbstick::LateUpdate() {
    DragInputProvider* provider = inputProvider.Get();
    DragInput* drag = provider ? provider->GetDragInput() : nullptr;
    Canvas* canvas = gameObject()->GetComponentInParent<Canvas>();
    if (!drag || !canvas) return;
    const bool down = visible_ && drag->IsDragging();
    // Unscaled: the stick answers the finger also while game time is slowed or stopped.
    const float dt = Time::UnscaledDeltaTime();
    if (down) {
        // With a fade of 0.08 s, a frame of 0.016 s adds 0.2, so the stick is full after five. A
        // time of 0 jumps to full and avoids the division.
        alpha_ = fadeInTime > 0.0f ? std::min(1.0f, alpha_ + dt / fadeInTime) : 1.0f;
        const Vector3 anchor = drag->InitialMousePos();
        const Vector3 finger = drag->MousePos();
        ring_ = canvas->ScreenToCanvas(Vector2(anchor.x, anchor.y));
        knob_ = canvas->ScreenToCanvas(Vector2(finger.x, finger.y));
        // A length is converted as a point on the x axis, which works because the canvas origin is
        // the bottom left corner.
        const float radius = canvas->ScreenToCanvas(Vector2(drag->Radius(), 0.0f)).x;
        if (RectTransform* r = ring.Get())
            r->sizeDelta = Vector2(radius * ringScale);
    } else {
        // The ring and knob centres are left alone here, so the stick fades out where it was
        // released.
        alpha_ = fadeOutTime > 0.0f ? std::max(0.0f, alpha_ - dt / fadeOutTime) : 0.0f;
    }
    Apply();
}

void Thumbstick::Apply() {
    if (CanvasGroup* g = group.Get()) {
        g->SetAlpha(alpha_);
        // The stick lies under the finger and must not take touches from what is beneath it.
        g->SetBlocksRaycasts(false);
        g->SetInteractable(false);
    }
    if (Image* i = icon.Get()) i->color.a = visible_ ? 1.0f : 0.35f;
    if (RectTransform* r = ring.Get()) r->anchoredPosition = ring_;
    if (RectTransform* k = knob.Get()) k->anchoredPosition = knob_;
}

}  // namespace furrow
