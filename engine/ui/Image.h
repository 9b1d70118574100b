#pragma once
// A UI picture: a sprite (or a plain colour without one) tinted by the colour. Filled images
// show only a fraction of themselves (bars, radial timers); a sprite with borders stretches
// only its middle; preserveAspect fits the sprite inside the rectangle, centred.
#include "engine/render/Image2D.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace furrow {

class Image : public Graphic {
public:
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float amount) { fillAmount = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }
    void SetSprite(const Sprite& value) { sprite = value; }
    // The whole of a texture the caller keeps alive.
    void SetTexture(const Image2D* texture) { sprite = Sprite::Whole(texture); }
    // Sizes the rectangle to the sprite's pixels (one pixel per canvas unit).
    void SetNativeSize();

    void Populate(DrawList2D& list, const UiPlacement& placement, const Color& tint) const override;

    Sprite sprite;
    bool preserveAspect = false;
    bool filled = false;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right,
    // 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Larger values draw a bordered sprite's corners smaller.
    float pixelsPerUnitMultiplier = 1.0f;
};

}  // namespace furrow
