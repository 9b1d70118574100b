#pragma once
// A round level-progress widget: the current and next level numbers and a fill that eases
// toward its target by a fixed share every frame. One lives across scene loads; a second one
// removes itself.
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/math/Color.h"

namespace furrow {

class LevelProgress_Circle : public Component {
public:
    static LevelProgress_Circle* Instance() { return instance_.Get(); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void RefreshAll(int levelNum);
    void RefreshAll(int levelNum, const Color& fillColor);  // the colour is not used
    void Fill_Change(float perc) { perc_virtual = perc; }

    // Editor values.
    bool isTestNum = false;
    int testLevel = 0;
    Ref<Image> fillImage;
    Ref<Text> num1_text;
    Ref<Text> num2_text;
    Color defaultColor;
    float moveSpeed = 0.1f;

    float perc_virtual = 0.0f;

private:
    static inline Ref<LevelProgress_Circle> instance_;
};

}  // namespace furrow
