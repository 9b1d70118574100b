#pragma once
// A UI image. Until the renderer draws it, it carries the state the game writes (colour and
// fill amount), so headless runs and tests see exactly what a player would.
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace furrow {

class Image : public Component {
public:
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float amount) { fillAmount = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }

    Color color = Color{1, 1, 1, 1};
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    bool raycastTarget = true;
};

}  // namespace furrow
