#pragma once
// The level badge that flies to the level counter, showing the current level. Its picture and
// size are the template's own.
#include "engine/ui/Text.h"
#include "game/splash/SplashObject2D.h"

namespace furrow {

class LevelSplashObject : public SplashObject2D {
public:
    Text* LvlText() const { return lvlText.Get(); }

    void Initial(Transform* parent, const Sprite& image, Vector2 size) override;

    // Editor value.
    Ref<Text> lvlText;
};

}  // namespace furrow
