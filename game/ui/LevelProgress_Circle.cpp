/*
 * Keeps one widget as the shared instance, sets its two numbers, and eases its fill toward
 * perc_virtual in Update.
 */
#include "game/ui/LevelProgress_Circle.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace furrow {

void LevelProgress_Circle::Awake() {
    if (!instance_) instance_ = this;
    else if (instance_.Get() != this) Destroy(gameObject());
    DontDestroyOnLoad(gameObject());
}

void LevelProgress_Circle::OnDestroy() {
    // A duplicate on its way out must not clear the reference to the survivor.
    if (instance_.Get() == this) instance_ = nullptr;
}

void LevelProgress_Circle::RefreshAll(int levelNum) {
    const int n = isTestNum ? testLevel : levelNum;
    if (Text* t = num1_text.Get()) t->SetText(std::to_string(n));
    if (Text* t = num2_text.Get()) t->SetText(std::to_string(n + 1));
    if (Image* fill = fillImage.Get()) fill->SetFillAmount(0.0f);
    // The target is zeroed with the fill, or Update would ease back to the old progress.
    perc_virtual = 0.0f;
}

void LevelProgress_Circle::RefreshAll(int levelNum, const Color&) { RefreshAll(levelNum); }

// With a target of 1 the fill goes from 0 to 0.1, 0.19, then 0.271.
void LevelProgress_Circle::Update() {
    // A fixed share per frame, whatever the frame time, as the widget always eased.
    if (Image* fill = fillImage.Get())
        fill->SetFillAmount(fill->FillAmount() + (perc_virtual - fill->FillAmount()) * 0.1f);
}

}  // namespace furrow
