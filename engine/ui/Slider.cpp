/*
 * Keeps a slider's value, its fill and handle anchors, and its listeners in step. A pointer
 * position becomes a fraction of the track, then a value, and ends in Set like the other setters;
 * Set stores the value, moves the visuals and then notifies.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace furrow {

float Slider::ClampValue(float v) const {
    // std::clamp needs the lower bound first, so a range given backwards, such as 10 to 0, is put
    // in order.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = Round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    float next = ClampValue(v);
    if (next == value) return;
    value = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

float Slider::NormalizedValue() const {
    // An empty range has no fraction to measure, so it reads as 0.
    if (minValue == maxValue) return 0.0f;
    return InverseLerp(minValue, maxValue, value);
}

void Slider::SetNormalizedValue(float t) {
    SetValue(LerpUnclamped(minValue, maxValue, Clamp01(t)));
}

void Slider::UpdateVisuals() {
    const int axis =
        direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    const bool reversed =
        direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    const float t = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        // Both anchors are reset first, so a change of direction leaves nothing behind. At t =
        // 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
        fill->anchorMin = Vector2(0.0f);
        fill->anchorMax = Vector2(1.0f);
        if (reversed)
            fill->anchorMin[axis] = 1.0f - t;
        else
            fill->anchorMax[axis] = t;
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->anchorMin = Vector2(0.0f);
        handle->anchorMax = Vector2(1.0f);
        // Equal anchors leave the handle's length along this axis to its sizeDelta alone.
        handle->anchorMin[axis] = handle->anchorMax[axis] = reversed ? 1.0f - t : t;
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    // The track is the area the handle (or the fill) moves in.
    const GameObject* track = gameObject();
    if (RectTransform* h = handleRect.Get(); h && h->gameObject()->ParentObject())
        track = h->gameObject()->ParentObject();
    else if (RectTransform* f = fillRect.Get(); f && f->gameObject()->ParentObject())
        track = f->gameObject()->ParentObject();
    UiPlacement p = RectTransform::PlacementOf(*track);
    Vector2 local;
    if (!p.ScreenToLocal(screen, local)) return;
    const int axis =
        direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    const bool reversed =
        direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    float extent = p.rect.Size()[axis];
    if (extent == 0.0f) return;
    // On a track from -100 to 100, a press at 50 gives 150 / 200 = 0.75, or 0.25 reversed; presses
    // beyond the ends clamp.
    float t = Clamp01((local[axis] - p.rect.Min()[axis]) / extent);
    SetNormalizedValue(reversed ? 1.0f - t : t);
}

}  // namespace furrow
