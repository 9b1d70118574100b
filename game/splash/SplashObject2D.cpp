/*
 * Takes image carriers from a template's pool, dresses them for a flight and deactivates them when
 * no splash is left.
 */
#include "game/splash/SplashObject2D.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace furrow {

SplashObject2D* SplashObject2D::Create(SplashObject2D* splashTemplate) {
    return splashTemplate ? splashTemplate->Get<SplashObject2D>(true) : nullptr;
}

void SplashObject2D::Initial(Transform* parent, const Sprite& image, Vector2 size) {
    transform()->SetParent(parent, false);
    if (Image* i = myImage.Get()) i->SetSprite(image);
    if (RectTransform* rect = imageRectransform.Get()) {
        rect->SetSize(size);
        rect->anchoredPosition = Vector2(0.0f);
    }
}

void SplashObject2D::OnSplashEnds() {
    // With two splashes listed, the end of the first leaves one index, so the carrier stays active
    // for the other.
    if (splsahIndexes.empty()) gameObject()->SetActive(false);
}

}  // namespace furrow
