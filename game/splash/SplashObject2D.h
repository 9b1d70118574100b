#pragma once
// A pooled UI image that flies across the screen. Its own rectangle is what 2D splashes move;
// the image sits in the middle of it.
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "game/splash/SplashObject.h"

namespace furrow {

class SplashObject2D : public SplashObject {
public:
    // An activated instance from the template's pool.
    static SplashObject2D* Create(SplashObject2D* splashTemplate);

    Image* MyImage() const { return myImage.Get(); }
    RectTransform* MyRectransform() const { return myRectransform.Get(); }

    // Under parent (local values kept), showing the picture at the size, image centred.
    virtual void Initial(Transform* parent, const Sprite& image, Vector2 size);
    // Back to the pool once the last of its splashes has ended.
    void OnSplashEnds() override;

    // Editor values.
    Ref<Image> myImage;
    Ref<RectTransform> myRectransform;
    Ref<RectTransform> imageRectransform;
};

}  // namespace furrow
