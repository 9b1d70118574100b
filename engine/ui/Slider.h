#pragma once
// A value between minValue and maxValue that the pointer sets by pressing or dragging along
// the track. Setting the value (clamped, and rounded with wholeNumbers) reports the change
// only when the value actually changes; listeners can also be raised directly. The fill and
// the handle, if set, follow the value through their anchors.
#include "engine/content/ConfigurableEvent.h"
#include "engine/ui/Selectable.h"

namespace furrow {

class RectTransform;

class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float Value() const { return value; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // 0 at minValue, 1 at maxValue.
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    // Moves the fill and the handle to the value (the UI system also does it every frame).
    void UpdateVisuals();

    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    bool wholeNumbers = false;
    Direction direction = Direction::LeftToRight;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    ConfigurableEvent<float> onValueChanged;

protected:
    void OnPointerDown(Vector2 screen) override { SetFromPointer(screen); }
    void OnDrag(Vector2 screen) override { SetFromPointer(screen); }

private:
    float ClampValue(float v) const;
    void Set(float v, bool notify);
    void SetFromPointer(Vector2 screen);
};

}  // namespace furrow
