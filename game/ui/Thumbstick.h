#pragma once
// Draws the floating joystick the drag input already is: a faint ring where the drag is
// anchored and a knob under the finger. It shows while a finger is down, follows the anchor
// as it is dragged along, and fades out on release. It sits first under the canvas, so every
// HUD button draws over it. A stored setting hides it.
#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/vehicle/DragInput.h"

namespace furrow {

class Thumbstick : public Component {
public:
    void Start() override;
    void LateUpdate() override;

    // Flips the stored setting (a settings button calls it).
    void ToggleVisible();
    bool IsVisibleSetting() const { return visible_; }
    float Alpha() const { return alpha_; }
    // Centres of the ring and knob in canvas units, origin bottom left.
    Vector2 RingCentre() const { return ring_; }
    Vector2 KnobCentre() const { return knob_; }

    Ref<DragInputProvider> inputProvider;
    Ref<RectTransform> ring;
    Ref<RectTransform> knob;
    Ref<CanvasGroup> group;
    // The settings button's icon: full white while shown, faint while hidden.
    Ref<Image> icon;
    // The ring's diameter is this many drag radii (1 reaches the edge of full strength).
    float ringScale = 2.0f;
    float fadeInTime = 0.08f;
    float fadeOutTime = 0.35f;
    // Stored 1 (shown, the default) or 0 (hidden).
    std::string prefsKey = "Thumbstick";

private:
    void Apply();

    bool visible_ = true;
    float alpha_ = 0.0f;
    Vector2 ring_{0.0f};
    Vector2 knob_{0.0f};
};

}  // namespace furrow
