#pragma once
// Shows a plant's health bar while a tool is cutting it: each loss of health enables the
// target on its object, which goes quiet again once no loss has come for `showTime` seconds.
// Gains (watering, a fresh crop) show nothing, so a field does not light up all at once.
#include "engine/scene/Component.h"
#include "game/farming/Plant.h"
#include "game/ui/HealthIndicatorTarget.h"

namespace furrow {

class HealthBarOnLoss : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    float showTime = 1.2f;

private:
    void OnHealthChanged();
    Ref<Plant> plant_;
    Ref<HealthIndicatorTarget> target_;
    int lastHealth_ = 0;
    float shownFor_ = -1.0f;  // below 0: hidden
};

}  // namespace furrow
