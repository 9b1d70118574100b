/*
 * Prepares a level badge for its flight: zeroes the image's anchored position, puts the badge
 * under its parent and writes the current level number.
 */
#include "game/splash/LevelSplashObject.h"

#include <string>

#include "engine/scene/Transform.h"
#include "game/core/GameResources.h"

namespace furrow {

void LevelSplashObject::Initial(Transform* parent, const Sprite& /*image*/, Vector2 /*size*/) {
    if (RectTransform* rect = imageRectransform.Get()) rect->anchoredPosition = Vector2(0.0f);
    transform()->SetParent(parent, false);
    if (Text* text = lvlText.Get()) text->SetText(std::to_string(LevelNumber::Value()));
}

}  // namespace furrow
