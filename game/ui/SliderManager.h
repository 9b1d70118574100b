#pragma once
// Keeps a slider's value in the store under a key and shows it, scaled, to one decimal.
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace furrow {

class SliderManager : public Component {
public:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Forgets the stored value and puts the slider back at the default.
    void SetToDefaultValue();

    std::string key;
    Ref<Text> text;
    float defaultValue = 0.0f;
    float displayMultiplier = 1.0f;
    Ref<Slider> slider;

private:
    void OnValueChanged(float value);
};

}  // namespace furrow
